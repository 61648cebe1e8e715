#include "ui/Marquee.h"

namespace orva {

QString MarqueeLine()
{
    // Hyphens run in and out around the sentence, so that the first window is
    // all hyphens and the last one starts with the sentence's final letter.
    return QString(25, '-') + " Orva3D: red/cyan anaglyphs from BMP stereo pairs -- made easy " +
           QString(25, '-');
}

QString MarqueeWindow(const QString& text, int position)
{
    return text.mid(position, MarqueeWindowLength);
}

} // namespace orva
