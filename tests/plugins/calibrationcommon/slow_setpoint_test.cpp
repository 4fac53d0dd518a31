// A set-point read the camera never answers, waited out for the library's 20 s: the apply warns
// and writes the field's value anyway.
#include "CalibrationDockWidget.h"
#include "CalibrationRig.h"

#include <QDoubleSpinBox>

class tcSlowSetpointTest : public QObject
{
    Q_OBJECT

private slots:
    void ASetpointReadNotAnsweredStillWrites()
    {
        tcCalibrationRig<tcCalibrationDockWidget> lcRig;
        lcRig.LoadAndForget();
        lcRig.Change([](tsSimState& arState) { arState.TargetTempTenths = -183; });
        lcRig.Find<QDoubleSpinBox>("sbTempSetpoint")->setValue(-18.3);
        lcRig.mpServer->Camera().AddReplyFault(tsSimReplyFault{teSimReplyFault::Drop, kSimGetTargetTemp, 1, 0});
        lcRig.Click("pbApplyTemp");
        QCOMPARE(lcRig.Log(), QStringList({"Camera Get CCD Setpoint 0 : -2", "Camera Set CCD Setpoint -18.3 : 0"}));
        QCOMPARE(lcRig.Warnings(),
                 QStringList{"Get CCD Setpoint Failed|There was a problem reading the CCD Cooling Setpoint"});
        QCOMPARE(lcRig.SentCount(kSimSetTargetTemp), 1);
        QCOMPARE(lcRig.State().TargetTempTenths, -183);
    }
};

QTEST_MAIN(tcSlowSetpointTest)
#include "slow_setpoint_test.moc"
