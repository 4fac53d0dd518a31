// BenchRounds.h - the rounds every benchmark runs and how it reports them: each round measures the
// baseline and the subject side by side and yields one ratio; the figure printed is the median over
// the rounds with the lowest and highest beside it, so one disturbed round does not move it, and a
// spread wider than the target leaves room for is named as such.
#pragma once

#include <chrono>
#include <string>
#include <vector>

// The clock every benchmark times with, and a span of it in seconds.
using tmBenchClock = std::chrono::steady_clock;
inline double Seconds(tmBenchClock::duration anDuration)
{
    return std::chrono::duration<double>(anDuration).count();
}

// Rounds of every benchmark: the median of five still holds when two rounds are disturbed.
constexpr int kBenchRounds = 5;

enum class teTargetKind
{
    AtMost,  // the ratio should not exceed the target (a time against a baseline's time)
    AtLeast, // the ratio should reach the target (a rate against a baseline's rate)
    None,    // no target: the figure is only reported
};

class tcRatioRounds
{
public:
    tcRatioRounds(std::string acName, double arTarget, teTargetKind aeKind = teTargetKind::AtMost);

    void Add(double arRatio);
    bool Empty() const { return mcRatios.empty(); }
    double Median() const;
    double Lowest() const;
    double Highest() const;
    // "name: median 1.42 (lowest 1.38, highest 1.51), target <= 1.60", with a note when the
    // rounds spread wider than the target's margin over a ratio of 1 (the figure cannot then tell
    // a met target from a missed one).
    std::string Summary() const;

private:
    std::string mcName;
    double mrTarget;
    teTargetKind meKind;
    std::vector<double> mcRatios;
};

// The last line of a benchmark: the summaries of its figures, joined.
void PrintRatioLine(const std::vector<const tcRatioRounds*>& acFigures);
