#pragma once

#include <QString>

namespace orva {

// What the program's windows share beyond their controls. The main window
// owns it; a new main window starts from these values.
struct AppState {
    // The common size of the two sources, set by the mix command.
    int ImgWidth = 0;
    int ImgHeight = 0;

    // The status bar's scrolling text and where its window starts.
    QString MarqueeText;
    unsigned char MarqueePos = 0;

    // False while the main window is compact; its full client size, kept
    // to return to.
    bool Expanded = true;
    int SavedClientWidth = 0;
    int SavedClientHeight = 0;

    // The two picked pictures, full paths or empty.
    QString LeftFileName;
    QString RightFileName;

    // The zoom factor of the stereo view, and the size of the last mix's result.
    float Zoom = 1.0F;
    int StereoWidth = 0;
    int StereoHeight = 0;
};

} // namespace orva
