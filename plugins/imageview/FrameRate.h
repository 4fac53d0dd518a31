// FrameRate.h - the frame-rate part of the image window's information label, worked out from the
// time stamps of the last images: the rate between the last two, and once eleven are known the
// rate over the last ten intervals.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

class tcFrameRate
{
public:
    // Stamps kept once the ten-interval rate is known.
    static constexpr int kKeptStamps = 10;

    // Puts the stamp first and returns the text: " FPS [N/A]" with one stamp, " FPS [r1,NA]" with
    // two to ten, " FPS [r1,r10]" from eleven on (the oldest stamp is then dropped). Rates in fixed
    // notation with two decimals; an interval of 0 ms or less gives "NA" for its rate.
    QString Add(const QDateTime& acStamp);
    int StampCount() const { return mcStamps.size(); }

private:
    QList<QDateTime> mcStamps; // newest first
};
