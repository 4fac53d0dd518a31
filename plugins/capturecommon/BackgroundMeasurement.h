// BackgroundMeasurement.h - the background state of a capture dock: one measurement at a time,
// shared by the readout kinds, and for each kind the averaged background, the latest corrected
// image and whether a background of that kind was ever completed.
#pragma once

#include "IntCamImage.h"

// One readout kind's background.
struct tsBackground
{
    tcIntCamImage Noise;     // the averaged background frames
    tcIntCamImage Corrected; // the latest image of the kind minus Noise
    bool Valid = false;      // a measurement of this kind completed at least once; never cleared
};

// What one image did to its kind's background.
enum class teBackgroundStep
{
    None,       // no measurement and no background of the kind yet
    Subtracted, // Corrected is the image minus the background
    Measured,   // the image went into the running measurement
    Completed   // the image completed the measurement; Corrected is the image itself
};

class tcBackgroundMeasurement
{
public:
    // acSubtractName names the dock's subtraction in the warning about windows that differ.
    explicit tcBackgroundMeasurement(const char* acSubtractName = "tcSnapshotDock::SubtractImages")
        : mpSubtractName(acSubtractName)
    {
    }

    // A new measurement from its first frame; the kinds' backgrounds stay as they are until then.
    void Start();
    // Ends a running measurement without completing it (stop, failed read, camera change), so no
    // later image is averaged into the background.
    void Cancel();

    bool Measuring() const { return mbMeasuring; }
    int FramesMeasured() const { return mnFramesMeasured; }

    // The background step for one image of the kind arBackground belongs to. The measurement ends
    // once the frames measured reach anFramesWanted (read at every frame, so lowering it below the
    // frames already measured ends the measurement with the next frame).
    teBackgroundStep Process(const tcIntCamImage& acRaw, tsBackground& arBackground, int anFramesWanted);

private:
    const char* mpSubtractName;
    bool mbMeasuring = false;
    int mnFramesMeasured = 0;
};
