// The desktop icons of the programs a learner starts from the desktop's menu,
// written into <output>/icons/hicolor/<size>x<size>/apps/<program>.png at the
// sizes the desktop entries ask for (48 and 256 pixels).
#pragma once

#include <QString>

bool WriteProgramIcons(const QString& output);
