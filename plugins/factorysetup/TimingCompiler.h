// TimingCompiler.h - running the outside timing compiler: which program (the setting
// "TimingCompiler" of the group "Factory Config", an absolute path to an executable file), the name
// of the compiled file it writes, and one run with its start and finish limits.
#pragma once

#include <QString>
#include <QtGlobal>

class QProcess;

// The setting that names the compiler program.
constexpr char kTimingCompilerKey[] = "TimingCompiler";
// How long the compiler may take to start, and then to finish; each wait blocks the GUI thread.
constexpr int kTimingCompilerStartMs = 30000;
constexpr int kTimingCompilerFinishMs = 30000;

// A timing source describes one program of 1024 words and its few dozen named fields: even with
// comments on every line it stays far below this. Anything larger is no source and goes to no
// compiler.
constexpr qint64 kLargestTimingSourceBytes = 4 * 1024 * 1024;

struct tsTimingCompilerLimits
{
    int StartMs = kTimingCompilerStartMs;
    int FinishMs = kTimingCompilerFinishMs;
};

// The limits every run uses; tests lower them.
tsTimingCompilerLimits& TimingCompilerLimits();

enum teTimingCompileOutcome
{
    eCompileNotLaunched, // no usable program configured, or it did not start
    eCompileProblem,     // did not finish in time (killed), or ended by a signal
    eCompileErrors,      // finished with a non-zero error count
    eCompileOk
};

// The configured compiler program; empty when unset, relative or not an executable file.
QString TimingCompilerProgram();
// The compiled file's name: a final ".tim" (any case) becomes ".ctf"; other names get ".ctf" added.
QString CompiledTimingPath(const QString& acSource);
// Runs the compiler on the process object with {source, compiled} and waits for it within the
// limits; a compiler still running at the finish limit is killed and waited for. anErrors gets the
// exit code when the outcome is eCompileErrors.
teTimingCompileOutcome RunTimingCompiler(QProcess& arProcess, const QString& acSource, const QString& acCompiled,
                                         int& anErrors);
