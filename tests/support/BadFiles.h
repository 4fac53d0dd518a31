// BadFiles.h - the files no reader may take, made at the path a test hands a reader: a FIFO, a
// link to a device, a link to an endless file that reports size 0, a folder, an oversize (sparse)
// file, and a link that reads as a good file once and is then swapped to a FIFO. Readers' tests
// run the whole list as one table; a reader that opened any of them without the shared read would
// block or read without end, and the test would not return.
#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

enum teBadFile
{
    eBadFifo,
    eBadDeviceLink,
    eBadEndlessLink,
    eBadFolder,
    eBadOversize,
    eBadSwappedLink,
};

// The table's rows: for each bad file its name and a word the reader's refusal must show.
struct tsBadFileRow
{
    const char* Name;
    teBadFile Kind;
    const char* Reason;
};
extern const tsBadFileRow kBadFileRows[6];

// Adds the rows to the current test's data table, under the columns "Kind" (int) and "Reason" (QString).
void AddBadFileRows();

class tcBadFile
{
public:
    // Makes the bad file of aeKind at acPath; acGood is a file the reader takes (the swapped link
    // reads as it first), anOversizeBytes the size of the oversize file (the reader's limit plus one).
    tcBadFile(teBadFile aeKind, const QString& acPath, const QByteArray& acGood, qint64 anOversizeBytes);
    bool IsMade() const { return mbMade; }
    // True when the reader must first take the file, then Swap() turns it bad.
    bool ReadsGoodFirst() const { return meKind == eBadSwappedLink; }
    bool Swap();

private:
    teBadFile meKind;
    QString mcPath;
    QTemporaryDir mcAside;
    bool mbMade = false;
};

// Writes acBytes to acPath (created or replaced); false when it could not.
bool WriteTestFile(const QString& acPath, const QByteArray& acBytes);
// The file's bytes, empty when it cannot be read.
QByteArray ReadTestFile(const QString& acPath);
// 3000 bytes as a damaged or mistaken file holds them, the same in every run.
QByteArray RandomBytes();
