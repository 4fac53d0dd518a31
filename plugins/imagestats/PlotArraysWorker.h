// PlotArraysWorker.h - makes the statistics dock's plot arrays on a thread of its own, one job at a
// time, so a frame-sized "Generate" never holds up the window. A job works into arrays of its own;
// collecting it swaps them with the caller's, and the caller's old arrays serve the next job, so
// after the first two jobs no frame-sized memory is allocated again.
#pragma once

#include "IntCamImage.h"
#include "StatsPlotArrays.h"

#include <atomic>
#include <functional>
#include <thread>

class tcPlotArraysWorker
{
public:
    // afDone is called on the job's thread as the job ends, the last thing it does there; the
    // owner then calls Collect on its own thread.
    explicit tcPlotArraysWorker(std::function<void()> afDone);
    // Waits for a running job: its arrays and its image go with the worker.
    ~tcPlotArraysWorker();
    tcPlotArraysWorker(const tcPlotArraysWorker&) = delete;
    tcPlotArraysWorker& operator=(const tcPlotArraysWorker&) = delete;

    // From the start of a job until it is collected.
    bool Busy() const { return mbBusy; }
    // Starts the arrays of acImage (its pixels are shared, not copied) with a box half-width of
    // anKernel; false, starting nothing, while a job is busy.
    bool Start(const tcIntCamImage& acImage, int anKernel);
    // Waits for the job's end and swaps its arrays into arArrays (an image without pixels made
    // none: arArrays stay as they are); false when no job was started.
    bool Collect(tcStatsPlotArrays& arArrays);

private:
    std::function<void()> mfDone;
    std::thread mcThread;
    tcIntCamImage mcImage;   // the job's image; the thread reads it, nobody writes it meanwhile
    tcStatsPlotArrays mcJob; // the job's arrays: the thread's alone until it is joined
    int mnKernel = 0;
    bool mbMade = false; // the job's result: the thread's alone until it is joined
    bool mbBusy = false; // owner's thread only
};
