// CmvRegisterFile.cpp - a register dump file parsed whole.
#include "CmvRegisterFile.h"

#include "CmvRegisterLine.h"

#include <QIODevice>
#include <QString>

tsCmvRegisterFile ParseCmvRegisterFile(QIODevice& arFile)
{
    tsCmvRegisterFile lsFile;
    // Lines count from 1 to match the number reported for a bad line.
    int lnLine = 1;
    while (!arFile.atEnd())
    {
        tsCmvRegisterWrite lsWrite;
        // Taken before the read, so the load's progress marks where the line starts.
        lsWrite.Offset = arFile.pos();
        QByteArray lcLine;
        teCmvLineFault leFault = teCmvLineFault::eNone;
        if (!ReadCmvRegisterFileLine(arFile, lcLine))
            leFault = teCmvLineFault::eTooLong;
        else if (!ParseCmvRegisterLine(QString::fromLatin1(lcLine), lsWrite.Register, lsWrite.Value))
            leFault = teCmvLineFault::eNotARegisterLine;
        if (leFault != teCmvLineFault::eNone)
        {
            // A bad line empties the list, so the caller has nothing to write; an empty line in
            // the middle fails here, having no fields.
            lsFile.Writes.clear();
            lsFile.BadLine = lnLine;
            lsFile.Fault = leFault;
            return lsFile;
        }
        lsFile.Writes.append(lsWrite);
        ++lnLine;
    }
    return lsFile;
}
