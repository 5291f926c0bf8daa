// What the two file-making windows (numbered files, one MP3 per word) share:
// the output folder of the last run, the free-space line, the hourglass while
// the library works, and the status picture the library draws on.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/canvas.h"

class DriveList;
class FolderList;
class QLabel;

namespace RecordOutput {

// Shows "RecordDrive" and "RecordPath" when that drive and folder still exist,
// else the installation folder; the installation stays the current folder.
void ShowStoredFolder(DriveList* drives, FolderList* folders);
// The free megabytes of the chosen folder's file system in the label, or
// "不能访问该盘." when it cannot be read.
void ShowFreeSpace(const DriveList* drives, const FolderList* folders, QLabel* label);

// The wait cursor for as long as it lives.
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The status picture as the library draws on it: each drawing is shown at
// once, since the window thread is busy while the library works.
std::unique_ptr<platform::Canvas> MakeStatusCanvas(QLabel* picture);

}  // namespace RecordOutput
