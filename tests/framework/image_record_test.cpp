// image_record_test.cpp - the image record: building from callback records (window placement,
// clipping, MinPixel/MaxPixel), rows and columns at their limits, shared pixels, the metatype, the
// type names and the grey picture.
#include "IntCamImage.h"
#include "TableTranslator.h"

#include <QVariant>
#include <QtTest>

#include <climits>
#include <vector>

namespace
{
// Every tsCameraFrame buffer and every CheckWindow loop assumes this 100 x 50 frame.
constexpr int kFrameCols = 100;
constexpr int kFrameRows = 50;

// A callback record over a frame-sized buffer whose element i holds anBase + i (16-bit wraps).
template <typename tSample> struct tsCameraFrame
{
    // The whole frame is held row by row, so element i is row i / 100, column i % 100. With a
    // 16-bit base of 65000, element 536 wraps to 0.
    std::vector<tSample> Buffer;
    // The record is value-initialised, so fields the constructor does not set stay zero.
    tsImageData Record{};

    tsCameraFrame(int anType, int anStartRow, int anStartCol, int anRows, int anCols, int anBase)
        : Buffer(size_t(kFrameCols) * kFrameRows)
    {
        for (size_t i = 0; i < Buffer.size(); ++i)
            Buffer[i] = static_cast<tSample>(anBase + int(i));
        Record.ImageType = anType;
        Record.StartRow = anStartRow;
        Record.StartCol = anStartCol;
        Record.Rows = anRows;
        Record.Cols = anCols;
        // The frame is always the full 100 x 50; only the window given to the constructor varies.
        Record.ActiveCols = kFrameCols;
        Record.ActiveRows = kFrameRows;
        Record.VerticalBinSet = 6;
        Record.HorizontalBinSet = 7;
        Record.FrameSeqNo = 8;
        Record.ImageNo = 9;
        Record.ExtraValue = 0x1234;
        // Data points into this object's own Buffer, so the record can only be copied from while
        // this frame lives.
        Record.Data = Buffer.data();
    }
};

// Frame pixels outside the (clipped) window must be 0, inside they carry the buffer's value; the
// extremes cover the window only.
template <typename tSample>
void CheckWindow(const tcIntCamImage& arImage, const tsCameraFrame<tSample>& arFrame)
{
    QCOMPARE(arImage.Pixels.size(), kFrameCols * kFrameRows);
    // The running extremes start at INT_MAX and INT_MIN, so an empty window expects exactly the
    // values SetHeader leaves.
    int lnMin = INT_MAX;
    int lnMax = INT_MIN;
    for (int y = 0; y < kFrameRows; ++y)
        for (int x = 0; x < kFrameCols; ++x)
        {
            const int i = y * kFrameCols + x;
            // The window test uses the image's clipped StartRow, Rows, StartCol and Cols, not the
            // ones requested in the record.
            const bool lbInside = y >= arImage.StartRow && y < arImage.StartRow + arImage.Rows &&
                                  x >= arImage.StartCol && x < arImage.StartCol + arImage.Cols;
            const int lnExpected = lbInside ? int(arFrame.Buffer[i]) : 0;
            // QFAIL returns only from CheckWindow, so each caller checks QTest::currentTestFailed
            // before going on.
            if (arImage.Pixels[i] != lnExpected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1,%2) is %3, not %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(arImage.Pixels[i])
                                     .arg(lnExpected)));
            if (lbInside)
            {
                lnMin = qMin(lnMin, lnExpected);
                lnMax = qMax(lnMax, lnExpected);
            }
        }
    QCOMPARE(arImage.MinPixel, lnMin);
    QCOMPARE(arImage.MaxPixel, lnMax);
}
} // namespace

class tcImageRecordTest : public QObject
{
    Q_OBJECT

private slots:
    void headerCopiesRecord()
    {
        tsCameraFrame<uint16_t> lsFrame(0, 10, 5, 10, 10, 0);
        tcIntCamImage lcImage;
        lcImage.ExtraValue = 0x55;
        lcImage.SetHeader(lsFrame.Record);
        QCOMPARE(lcImage.ImageType, int(VX_IMAGE_TYPE_AREA));
        QCOMPARE(lcImage.VerticalBinSet, 6);
        QCOMPARE(lcImage.HorizontalBinSet, 7);
        QCOMPARE(lcImage.FrameSeqNo, 8);
        QCOMPARE(lcImage.ImageNo, 9);
        QVERIFY(lcImage.Data == nullptr);
        // SetHeader leaves ExtraValue as it was, so the record's 0x1234 does not appear.
        QCOMPARE(lcImage.ExtraValue, uint16_t(0x55)); // not taken over from the record
        QVERIFY(lcImage.Timestamp.isValid());
        QCOMPARE(lcImage.Timestamp.timeSpec(), Qt::LocalTime);
        QCOMPARE(lcImage.MinPixel, INT_MAX);
        QCOMPARE(lcImage.MaxPixel, INT_MIN);
        // SetHeader sizes Pixels to the full frame of 5000 zeros before any copy.
        QCOMPARE(lcImage.Pixels, QVector<int>(kFrameCols * kFrameRows));
    }

    // Windows are given as start row, start column, rows, columns; the record keeps the part inside
    // the 100 x 50 frame and copies only that.
    void windowPlacement_data()
    {
        QTest::addColumn<QVector<int>>("window");
        QTest::addColumn<QVector<int>>("kept");
        QTest::newRow("inside") << QVector<int>{10, 5, 10, 10} << QVector<int>{10, 5, 10, 10};
        QTest::newRow("whole frame") << QVector<int>{0, 0, 50, 100} << QVector<int>{0, 0, 50, 100};
        QTest::newRow("last row and column") << QVector<int>{49, 99, 1, 1} << QVector<int>{49, 99, 1, 1};
        // Rows 45 to 54 are clipped at the frame's end: 50 - 45 = 5 rows are kept.
        QTest::newRow("past the bottom") << QVector<int>{45, 0, 10, 3} << QVector<int>{45, 0, 5, 3};
        QTest::newRow("past the right") << QVector<int>{0, 98, 2, 5} << QVector<int>{0, 98, 2, 2};
        // Rows -3..1 and columns -4..1 keep only 0..1 of each, so the window is 2 x 2 at the
        // corner.
        QTest::newRow("negative start") << QVector<int>{-3, -4, 5, 6} << QVector<int>{0, 0, 2, 2};
        // The start is clamped to 50 with no rows left. The column count of 5 is kept as it is.
        QTest::newRow("below the frame") << QVector<int>{60, 0, 5, 5} << QVector<int>{50, 0, 0, 5};
        // The width is clipped to 100 - 10 = 90 without INT_MAX overflowing.
        QTest::newRow("huge columns") << QVector<int>{2, 10, 3, INT_MAX} << QVector<int>{2, 10, 3, 90};
        QTest::newRow("huge start") << QVector<int>{INT_MAX, INT_MAX, INT_MAX, INT_MAX}
                                    << QVector<int>{50, 100, 0, 0};
        QTest::newRow("negative size") << QVector<int>{5, 5, -2, -7} << QVector<int>{5, 5, 0, 0};
        // As wide as the frame: the rows form one run of pixels.
        QTest::newRow("full width, lower rows") << QVector<int>{20, 0, 5, 100} << QVector<int>{20, 0, 5, 100};
        QTest::newRow("full width past the bottom")
            << QVector<int>{45, 0, 10, 100} << QVector<int>{45, 0, 5, 100};
        QTest::newRow("last column, every row") << QVector<int>{0, 99, 50, 1} << QVector<int>{0, 99, 50, 1};
        // The start INT_MIN plus a size of INT_MAX ends at -1, before the frame, so nothing
        // remains.
        QTest::newRow("most negative")
            << QVector<int>{INT_MIN, INT_MIN, INT_MAX, INT_MAX} << QVector<int>{0, 0, 0, 0};
    }
    void windowPlacement()
    {
        QFETCH(QVector<int>, window);
        QFETCH(QVector<int>, kept);
        // The same window is copied twice: as 16-bit area samples from 65000 up, wrapping through
        // 0, and as 32-bit binned samples from -2500, crossing zero.
        tsCameraFrame<uint16_t> ls16(0, window[0], window[1], window[2], window[3], 65000);
        tsCameraFrame<int32_t> ls32(1, window[0], window[1], window[2], window[3], -2500);
        tcIntCamImage lcArea;
        lcArea.SetHeader(ls16.Record);
        lcArea.CopyPixels16(ls16.Record);
        tcIntCamImage lcBinned;
        lcBinned.SetHeader(ls32.Record);
        lcBinned.CopyPixels32(ls32.Record);
        for (const tcIntCamImage* lpImage : {&lcArea, &lcBinned})
        {
            QCOMPARE((QVector<int>{lpImage->StartRow, lpImage->StartCol, lpImage->Rows, lpImage->Cols}),
                     kept);
        }
        CheckWindow(lcArea, ls16);
        if (QTest::currentTestFailed()) return;
        CheckWindow(lcBinned, ls32);
        if (QTest::currentTestFailed()) return;
        // Only the 16-bit image's extremes are checked here, for the case where nothing was
        // copied.
        if (kept[2] == 0 || kept[3] == 0)
        {
            // An empty window leaves the extremes where SetHeader put them.
            QCOMPARE(lcArea.MinPixel, INT_MAX);
            QCOMPARE(lcArea.MaxPixel, INT_MIN);
        }
    }

    // 16-bit samples are unsigned, 32-bit samples signed.
    void sampleWidths()
    {
        // Element 0 is 0xFFFF and element 1 wraps to 0. Reading the samples unsigned gives 65535
        // rather than -1.
        tsCameraFrame<uint16_t> ls16(0, 0, 0, 1, 2, 0xFFFF);
        tcIntCamImage lcArea;
        lcArea.SetHeader(ls16.Record);
        lcArea.CopyPixels16(ls16.Record);
        QCOMPARE(lcArea.Pixels.mid(0, 2), (QVector<int>{65535, 0}));
        QCOMPARE(lcArea.MinPixel, 0);
        QCOMPARE(lcArea.MaxPixel, 65535);

        tsCameraFrame<int32_t> ls32(1, 0, 0, 1, 2, -1);
        tcIntCamImage lcBinned;
        lcBinned.SetHeader(ls32.Record);
        lcBinned.CopyPixels32(ls32.Record);
        QCOMPARE(lcBinned.Pixels.mid(0, 2), (QVector<int>{-1, 0}));
        QCOMPARE(lcBinned.MinPixel, -1);
    }

    // The copy takes several pixels per step: an extreme sample in any position of a row, and in
    // the last column, reaches the pixels and the extremes unchanged. 32-bit samples keep their
    // sign and their bits above 16; 16-bit samples stay unsigned.
    void extremesInEveryPosition_data()
    {
        QTest::addColumn<QVector<int>>("window");
        QTest::newRow("whole frame") << QVector<int>{0, 0, 50, 100};
        QTest::newRow("inside, odd start") << QVector<int>{3, 1, 4, 98};
        QTest::newRow("right edge, clipped") << QVector<int>{2, 81, 3, 40};
    }
    void extremesInEveryPosition()
    {
        QFETCH(QVector<int>, window);
        // Row 3 and row 4 lie inside all three windows: the whole frame, rows 3 to 6 and rows 2 to
        // 4.
        constexpr int kRow = 3;
        const int lnFirstCol = window[1];
        // The last column is clipped to the frame. For "right edge, clipped", 81 + 40 = 121
        // becomes 100, so the last column is 99.
        const int lnLastCol = qMin(window[1] + window[3], kFrameCols) - 1;
        for (int lnAt = lnFirstCol; lnAt <= lnLastCol; ++lnAt)
        {
            // Ordinary values across 65535, with the extremes at lnAt and at the row's last column.
            tsCameraFrame<int32_t> ls32(1, window[0], window[1], window[2], window[3], 65536 - 2500);
            ls32.Buffer[size_t(kRow * kFrameCols + lnAt)] = INT_MIN;
            // When lnAt is the last column, INT_MAX overwrites INT_MIN. The minimum then comes
            // from the -1 placed one row below.
            ls32.Buffer[size_t(kRow * kFrameCols + lnLastCol)] = INT_MAX;
            ls32.Buffer[size_t((kRow + 1) * kFrameCols + lnAt)] = -1;
            tcIntCamImage lcBinned;
            lcBinned.SetHeader(ls32.Record);
            lcBinned.CopyPixels32(ls32.Record);
            CheckWindow(lcBinned, ls32);
            if (QTest::currentTestFailed()) return;
            QCOMPARE(lcBinned.MinPixel, lnAt == lnLastCol ? -1 : INT_MIN);
            QCOMPARE(lcBinned.MaxPixel, INT_MAX);

            tsCameraFrame<uint16_t> ls16(0, window[0], window[1], window[2], window[3], 1000);
            ls16.Buffer[size_t(kRow * kFrameCols + lnAt)] = 0;
            ls16.Buffer[size_t(kRow * kFrameCols + lnLastCol)] = 0xFFFF;
            // 0x8000 must read as 32768. When lnAt is the last column, 0xFFFF overwrites the 0
            // there.
            ls16.Buffer[size_t((kRow + 1) * kFrameCols + lnAt)] = 0x8000;
            tcIntCamImage lcArea;
            lcArea.SetHeader(ls16.Record);
            lcArea.CopyPixels16(ls16.Record);
            CheckWindow(lcArea, ls16);
            if (QTest::currentTestFailed()) return;
            QCOMPARE(lcArea.MaxPixel, 0xFFFF);
        }
    }

    // A frame no vector can hold, or a negative one, becomes an empty frame with an empty window.
    void unusableFrames_data()
    {
        QTest::addColumn<int>("activeCols");
        QTest::addColumn<int>("activeRows");
        // 65536 x 65536 and INT_MAX x INT_MAX are both too large for an int pixel count.
        QTest::newRow("65536 x 65536") << 65536 << 65536;
        QTest::newRow("INT_MAX x INT_MAX") << INT_MAX << INT_MAX;
        QTest::newRow("negative columns") << -100 << 50;
        QTest::newRow("both negative") << -100 << -50;
    }
    void unusableFrames()
    {
        QFETCH(int, activeCols);
        QFETCH(int, activeRows);
        // The buffer is never reached, because the frame is refused before any copy.
        std::vector<uint16_t> lcBuffer(16, 7);
        tsImageData lsRecord{};
        lsRecord.Rows = 2;
        lsRecord.Cols = 2;
        lsRecord.ActiveCols = activeCols;
        lsRecord.ActiveRows = activeRows;
        lsRecord.Data = lcBuffer.data();
        tcIntCamImage lcImage;
        lcImage.SetHeader(lsRecord);
        lcImage.CopyPixels16(lsRecord);
        QVERIFY(lcImage.Pixels.isEmpty());
        QCOMPARE(lcImage.ActiveCols, 0);
        QCOMPARE(lcImage.ActiveRows, 0);
        QCOMPARE(lcImage.Rows, 0);
        QCOMPARE(lcImage.Cols, 0);
    }

    // Copying without SetHeader, or from a record without pixels, writes only where the vector has
    // room.
    void copyIntoSmallerVector()
    {
        // The window covers rows 40 to 49 at full width, but the vector holds only 42 rows. Only
        // rows 40 and 41 are written: pixel 4000 is 4001, and the maximum is element 4199 + 1 =
        // 4200.
        tsCameraFrame<uint16_t> lsFrame(0, 40, 0, 10, 100, 1);
        tcIntCamImage lcImage;
        lcImage.MinPixel = INT_MAX;
        lcImage.MaxPixel = INT_MIN;
        lcImage.Pixels = QVector<int>(42 * kFrameCols);
        lcImage.CopyPixels16(lsFrame.Record);
        QCOMPARE(lcImage.Pixels.size(), 42 * kFrameCols);
        QCOMPARE(lcImage.Pixels[40 * kFrameCols], 40 * kFrameCols + 1);
        QCOMPARE(lcImage.MaxPixel, 42 * kFrameCols);

        // With no pixel data, SetHeader still makes the 5000-zero frame, and the copy adds
        // nothing.
        lsFrame.Record.Data = nullptr;
        tcIntCamImage lcEmpty;
        lcEmpty.SetHeader(lsFrame.Record);
        lcEmpty.CopyPixels16(lsFrame.Record);
        QCOMPARE(lcEmpty.Pixels, QVector<int>(kFrameCols * kFrameRows));
    }

    void rowsAndColumns()
    {
        tcIntCamImage lcImage;
        lcImage.ActiveCols = 4;
        lcImage.ActiveRows = 3;
        for (int i = 0; i < 12; ++i)
            lcImage.Pixels.append(i);
        QCOMPARE(lcImage.GetRow(0), (QVector<int>{0, 1, 2, 3}));
        QCOMPARE(lcImage.GetRow(2), (QVector<int>{8, 9, 10, 11}));
        QVERIFY(lcImage.GetRow(3).isEmpty());
        QVERIFY(lcImage.GetRow(-1).isEmpty());
        QVERIFY(lcImage.GetRow(INT_MAX).isEmpty());
        QCOMPARE(lcImage.GetColumn(2), (QVector<int>{2, 6, 10}));
        QCOMPARE(lcImage.GetColumn(3), (QVector<int>{3, 7, 11}));
        QVERIFY(lcImage.GetColumn(4).isEmpty());
        QVERIFY(lcImage.GetColumn(-1).isEmpty());

        // A vector shorter than the frame: rows that do not fit are empty, columns stop early.
        lcImage.Pixels.resize(10);
        QVERIFY(lcImage.GetRow(2).isEmpty());
        QCOMPARE(lcImage.GetColumn(1), (QVector<int>{1, 5, 9}));
        QCOMPARE(lcImage.GetColumn(2), (QVector<int>{2, 6}));

        // A zero or negative ActiveCols gives empty rows and columns.
        for (int lnCols : {0, -4})
        {
            lcImage.ActiveCols = lnCols;
            QVERIFY(lcImage.GetRow(0).isEmpty());
            QVERIFY(lcImage.GetColumn(0).isEmpty());
        }
    }

    void copiesSharePixels()
    {
        tcIntCamImage lcImage;
        lcImage.Pixels = QVector<int>{1, 2, 3};
        lcImage.Data = &lcImage;
        lcImage.ExtraValue = 77;
        const tcIntCamImage lcCopy(lcImage);
        tcIntCamImage lcAssigned;
        lcAssigned = lcImage;
        // Pixels is a QVector, so copies and assignments share one buffer until one of them is
        // written.
        QCOMPARE(lcCopy.Pixels.constData(), lcImage.Pixels.constData());
        QCOMPARE(lcAssigned.Pixels.constData(), lcImage.Pixels.constData());
        QVERIFY(lcCopy.Data == &lcImage);
        QCOMPARE(lcAssigned.ExtraValue, uint16_t(77));

        lcAssigned.Pixels[0] = 99; // detaches
        QVERIFY(lcAssigned.Pixels.constData() != lcImage.Pixels.constData());
        QCOMPARE(lcImage.Pixels, (QVector<int>{1, 2, 3}));
        QCOMPARE(lcCopy.Pixels, (QVector<int>{1, 2, 3}));

        // Building into a copy detaches it from the original too.
        tcIntCamImage lcBuilt(lcImage);
        tsCameraFrame<uint16_t> lsFrame(0, 0, 0, 1, 1, 5);
        lcBuilt.SetHeader(lsFrame.Record);
        lcBuilt.CopyPixels16(lsFrame.Record);
        QCOMPARE(lcImage.Pixels, (QVector<int>{1, 2, 3}));
    }

    void metatypeRoundTrip()
    {
        // The type must be registered before it can be looked up by name.
        RegisterImageMetaType();
        const int lnType = QMetaType::type("tcIntCamImage");
        QVERIFY(lnType != QMetaType::UnknownType);
        QCOMPARE(lnType, qMetaTypeId<tcIntCamImage>());

        tcIntCamImage lcImage;
        lcImage.ImageType = VX_IMAGE_TYPE_BINNED;
        lcImage.ImageNo = 12;
        lcImage.Timestamp = QDateTime(QDate(2024, 3, 5), QTime(1, 2, 3, 4));
        lcImage.Pixels = QVector<int>{-5, 6};
        lcImage.MinPixel = -5;
        lcImage.MaxPixel = 6;
        const QVariant lcVariant = QVariant::fromValue(lcImage);
        QCOMPARE(lcVariant.userType(), lnType);
        QCOMPARE(QString::fromLatin1(lcVariant.typeName()), QStringLiteral("tcIntCamImage"));
        const tcIntCamImage lcBack = lcVariant.value<tcIntCamImage>();
        QCOMPARE(lcBack.ImageNo, 12);
        QCOMPARE(lcBack.Timestamp, lcImage.Timestamp);
        // The variant holds a copy that still shares the pixel buffer.
        QCOMPARE(lcBack.Pixels.constData(), lcImage.Pixels.constData());
        QCOMPARE(lcBack.MinPixel, -5);

        // What a queued connection does with the argument: a copy made by type id.
        void* lpCopy = QMetaType::create(lnType, &lcImage);
        QVERIFY(lpCopy != nullptr);
        QCOMPARE(static_cast<tcIntCamImage*>(lpCopy)->Pixels, lcImage.Pixels);
        QMetaType::destroy(lnType, lpCopy);
    }

    void clearKeepsTypeAndExtraValue()
    {
        tsCameraFrame<int32_t> lsFrame(1, 1, 1, 2, 2, 3);
        tcIntCamImage lcImage;
        lcImage.SetHeader(lsFrame.Record);
        lcImage.CopyPixels32(lsFrame.Record);
        lcImage.ExtraValue = 42;
        lcImage.Data = &lcImage;
        lcImage.Clear();
        QCOMPARE(lcImage.TypeName(), QStringLiteral("Binned"));
        QCOMPARE(lcImage.ExtraValue, uint16_t(42));
        // Clear zeroes all twelve of these fields while keeping ImageType and ExtraValue.
        QCOMPARE((QVector<int>{lcImage.Rows, lcImage.Cols, lcImage.StartRow, lcImage.StartCol,
                               lcImage.VerticalBinSet, lcImage.HorizontalBinSet, lcImage.ActiveCols,
                               lcImage.ActiveRows, lcImage.FrameSeqNo, lcImage.ImageNo, lcImage.MinPixel,
                               lcImage.MaxPixel}),
                 QVector<int>(12));
        QVERIFY(lcImage.Data == nullptr);
        QVERIFY(lcImage.Timestamp.isNull());
        QVERIFY(lcImage.Pixels.isEmpty());
    }

    void typeNames_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::newRow("0") << int(VX_IMAGE_TYPE_AREA) << "Area";
        QTest::newRow("1") << int(VX_IMAGE_TYPE_BINNED) << "Binned";
        QTest::newRow("2") << int(VX_IMAGE_TYPE_MASK_H) << "MaskH";
        QTest::newRow("3") << int(VX_IMAGE_TYPE_MASK_V) << "MaskV";
        QTest::newRow("4") << int(VX_IMAGE_TYPE_CUSTOM) << "Custom";
        // Types with no name are shown as "UNK" followed by the number.
        QTest::newRow("5") << int(VX_IMAGE_TYPE_PASSED) << "UNK 5";
        QTest::newRow("-1") << -1 << "UNK -1";
    }
    void typeNames()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        tcIntCamImage lcImage;
        lcImage.ImageType = type;
        QCOMPARE(lcImage.TypeName(), name);
    }

    void description()
    {
        tcIntCamImage lcImage;
        lcImage.ImageType = VX_IMAGE_TYPE_BINNED;
        lcImage.ImageNo = -1;
        lcImage.FrameSeqNo = 3;
        lcImage.Cols = 20;
        lcImage.Rows = 10;
        // ImageNo -1 is printed as 4294967295, so the number is shown unsigned.
        QCOMPARE(lcImage.Description(), QStringLiteral("Binned Image 4294967295 [frame 3]  20 x 10"));

        // Translated in the plain object context.
        tcTableTranslator lcTranslator;
        // The source text is looked up in the "QObject" context, and the translation reorders the
        // placeholders.
        lcTranslator.Add("QObject", "%5 Image %1 [frame %2]  %3 x %4", QStringLiteral("%5-Bild %1 (%2) %3x%4"));
        lcTranslator.Install();
        QCOMPARE(lcImage.Description(), QStringLiteral("Binned-Bild 4294967295 (3) 20x10"));
    }

    // Picture row ActiveRows - 1 - y shows frame row y; grey = (p - Min) * 255 / range, where range
    // is the low 16 bits of Max - Min (1 when 0), wrapped modulo 256.
    void greyPicture_data()
    {
        QTest::addColumn<int>("minPixel");
        QTest::addColumn<int>("maxPixel");
        QTest::addColumn<int>("pixel");
        QTest::addColumn<int>("grey");
        QTest::newRow("16-bit top") << 100 << 1100 << 1100 << 255;
        // (600 - 100) * 255 / 1000 = 127.5 is truncated to 127.
        QTest::newRow("16-bit middle") << 100 << 1100 << 600 << 127;
        QTest::newRow("16-bit bottom") << 100 << 1100 << 100 << 0;
        // (0 - 100) * 255 / 1000 = -25, and -25 modulo 256 is 231.
        QTest::newRow("below the minimum wraps") << 100 << 1100 << 0 << 231;
        QTest::newRow("flat image is black") << 500 << 500 << 500 << 0;
        // Max - Min = 65546 has low 16 bits of 10, so (10 - 0) * 255 / 10 = 255.
        QTest::newRow("range over 16 bits wraps") << 0 << 65536 + 10 << 10 << 255;
        // Max - Min = 4e9 (low 16 bits 10240): no 32-bit overflow on the way.
        QTest::newRow("32-bit low") << -2000000000 << 2000000000 << -2000000000 + 5120 << 127;
        // 4e9 * 255 / 10240 = 99609375, and modulo 256 that leaves 31.
        QTest::newRow("32-bit max") << -2000000000 << 2000000000 << 2000000000 << 31;
        // 2e9 * 255 / 10240 = 49804687, and modulo 256 that leaves 143.
        QTest::newRow("32-bit zero") << -2000000000 << 2000000000 << 0 << 143;
    }
    void greyPicture()
    {
        QFETCH(int, minPixel);
        QFETCH(int, maxPixel);
        QFETCH(int, pixel);
        QFETCH(int, grey);
        tcIntCamImage lcImage;
        lcImage.ActiveCols = 3;
        lcImage.ActiveRows = 2;
        lcImage.MinPixel = minPixel;
        lcImage.MaxPixel = maxPixel;
        // Only frame pixel (0,0) differs. The rest sit at the minimum and come out black.
        lcImage.Pixels = QVector<int>{pixel, minPixel, minPixel, minPixel, minPixel, minPixel};
        const QImage lcPicture = lcImage.ToImage();
        QCOMPARE(lcPicture.size(), QSize(3, 2));
        QCOMPARE(lcPicture.format(), QImage::Format_RGB32);
        // Picture row 2 - 1 - 0 = 1 shows frame row 0.
        QCOMPARE(lcPicture.pixel(0, 1), qRgb(grey, grey, grey)); // frame row 0 at the bottom
        QCOMPARE(lcPicture.pixel(0, 0), qRgb(0, 0, 0));
    }

    void emptyFramePicture()
    {
        tcIntCamImage lcImage;
        // A default image has no frame, so its picture is a null QImage.
        QVERIFY(lcImage.ToImage().isNull());
        lcImage.ActiveCols = 2;
        lcImage.ActiveRows = 2;
        lcImage.Pixels = QVector<int>{9}; // fewer pixels than the frame: the rest reads as 0
        lcImage.MaxPixel = 9;
        const QImage lcPicture = lcImage.ToImage();
        // With MinPixel 0 and MaxPixel 9, the 9 maps to 255. Picture (1,0) shows frame row 1,
        // which has no pixels, so it reads as 0.
        QCOMPARE(lcPicture.pixel(0, 1), qRgb(255, 255, 255));
        QCOMPARE(lcPicture.pixel(1, 0), qRgb(0, 0, 0));
    }
};

QTEST_GUILESS_MAIN(tcImageRecordTest)
#include "image_record_test.moc"
