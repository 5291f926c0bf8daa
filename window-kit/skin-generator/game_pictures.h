// The games' own pictures: the falling-words game's ship, launch flash, missile
// and title, its game-over image, the memory-match game's card back and face and
// its backgrounds, written into the games' folders of <output>/kalvointerface.
#pragma once

#include <QString>

bool WriteGamePictures(const QString& output);
