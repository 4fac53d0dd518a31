// BackgroundMeasurement.cpp - the background state table: measuring, completing, subtracting.
#include "BackgroundMeasurement.h"

#include "BackgroundImages.h"

void tcBackgroundMeasurement::Start()
{
    mbMeasuring = true;
    mnFramesMeasured = 0;
}

void tcBackgroundMeasurement::Cancel()
{
    mbMeasuring = false;
}

teBackgroundStep tcBackgroundMeasurement::Process(const tcIntCamImage& acRaw, tsBackground& arBackground,
                                                  int anFramesWanted)
{
    if (!mbMeasuring)
    {
        if (!arBackground.Valid) return teBackgroundStep::None;
        // Outside a measurement, a kind with a completed background gets acRaw minus Noise; when
        // the windows differ, Corrected is acRaw unchanged.
        arBackground.Corrected = SubtractImages(acRaw, arBackground.Noise, mpSubtractName);
        return teBackgroundStep::Subtracted;
    }

    if (mnFramesMeasured == 0)
    {
        // The first frame replaces Noise outright, so an earlier background of this kind is
        // discarded here, not at Start.
        arBackground.Noise = acRaw;
        arBackground.Corrected.Clear();
    }
    else
        AverageIntoBackground(arBackground.Noise, acRaw, mnFramesMeasured);
    // Counted after averaging, so the third frame is averaged with k = 2 and gives (x + 2n) / 3.
    ++mnFramesMeasured;

    // An anFramesWanted of 1 or less completes on the first frame.
    if (mnFramesMeasured < anFramesWanted) return teBackgroundStep::Measured;
    mbMeasuring = false;
    arBackground.Valid = true;
    arBackground.Corrected = acRaw;
    return teBackgroundStep::Completed;
}
