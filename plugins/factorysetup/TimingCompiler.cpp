// TimingCompiler.cpp - finding and running the outside timing compiler. The program is started
// with an argument list, never through a shell nor by a search of PATH.
#include "TimingCompiler.h"

#include "AccessCodes.h"

#include <QFileInfo>
#include <QProcess>
#include <QSettings>

namespace
{
constexpr char kSourceSuffix[] = ".tim";
constexpr char kCompiledSuffix[] = ".ctf";
} // namespace

tsTimingCompilerLimits& TimingCompilerLimits()
{
    static tsTimingCompilerLimits lsLimits;
    return lsLimits;
}

QString TimingCompilerProgram()
{
    QSettings lcSettings;
    lcSettings.beginGroup(QLatin1String(kFactoryConfigGroup));
    const QString lcProgram = lcSettings.value(QLatin1String(kTimingCompilerKey)).toString();
    if (lcProgram.isEmpty()) return QString();
    const QFileInfo lcInfo(lcProgram);
    if (!lcInfo.isAbsolute() || !lcInfo.isFile() || !lcInfo.isExecutable()) return QString();
    return lcInfo.absoluteFilePath();
}

QString CompiledTimingPath(const QString& acSource)
{
    const QString lcSuffix = QLatin1String(kSourceSuffix);
    if (acSource.endsWith(lcSuffix, Qt::CaseInsensitive))
        return acSource.left(acSource.size() - lcSuffix.size()) + QLatin1String(kCompiledSuffix);
    return acSource + QLatin1String(kCompiledSuffix);
}

teTimingCompileOutcome RunTimingCompiler(QProcess& arProcess, const QString& acSource, const QString& acCompiled,
                                         int& anErrors)
{
    anErrors = 0;
    const QString lcProgram = TimingCompilerProgram();
    if (lcProgram.isEmpty()) return eCompileNotLaunched;
    // A run left over from before would keep writing; end it first.
    if (arProcess.state() != QProcess::NotRunning)
    {
        arProcess.kill();
        arProcess.waitForFinished(-1);
    }
    arProcess.start(lcProgram, QStringList{acSource, acCompiled}, QIODevice::ReadWrite);
    if (!arProcess.waitForStarted(TimingCompilerLimits().StartMs))
    {
        if (arProcess.state() != QProcess::NotRunning)
        {
            arProcess.kill();
            arProcess.waitForFinished(-1);
        }
        return eCompileNotLaunched;
    }
    if (!arProcess.waitForFinished(TimingCompilerLimits().FinishMs))
    {
        // Left running it would write the output later; a killed one writes nothing more.
        arProcess.kill();
        arProcess.waitForFinished(-1);
        return eCompileProblem;
    }
    // Qt reports a signal's number as the exit code of a crash; that is no error count.
    if (arProcess.exitStatus() != QProcess::NormalExit) return eCompileProblem;
    anErrors = arProcess.exitCode();
    return anErrors == 0 ? eCompileOk : eCompileErrors;
}
