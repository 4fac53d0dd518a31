// PlotArraysWorker.cpp - one thread per job, joined before its arrays are handed over: the join is
// what makes the thread's writes visible to the owner's thread.
#include "PlotArraysWorker.h"

#include <utility>

tcPlotArraysWorker::tcPlotArraysWorker(std::function<void()> afDone) : mfDone(std::move(afDone)) {}

tcPlotArraysWorker::~tcPlotArraysWorker()
{
    if (mcThread.joinable()) mcThread.join();
}

bool tcPlotArraysWorker::Start(const tcIntCamImage& acImage, int anKernel)
{
    if (mbBusy) return false;
    mcImage = acImage;
    mnKernel = anKernel;
    mbBusy = true;
    mcThread = std::thread(
        [this]
        {
            mbMade = mcJob.Generate(mcImage, mnKernel);
            if (mfDone) mfDone();
        });
    return true;
}

bool tcPlotArraysWorker::Collect(tcStatsPlotArrays& arArrays)
{
    if (!mbBusy) return false;
    mcThread.join();
    if (mbMade) std::swap(arArrays, mcJob);
    mcImage = tcIntCamImage(); // the pixels are not held longer than the job needs them
    mbBusy = false;
    return true;
}
