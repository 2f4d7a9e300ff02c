#pragma once
// The collect-geometry window (frmProbeCollectGeometry): the operator first
// proves the probe works (its input reads open, closed, open again),
// then traces the outline of a pocket or boss into a pair of DXF files, or
// measures a rectangular or circular pocket onto the clipboard. This is the
// window's model: the view (app/probe/view.h) shows its controls, runs its
// 100 ms timer while TmrTextDetectorEnabled is set and calls its handlers.
// One instance for the program's run; its values survive a closing, the
// controls are loaded anew from the probe settings at each opening.
#include <cstdint>
#include <string>

#include "app/probe/pocket_measure.h"

namespace qv {

inline constexpr const char* kCollectGeometryCaption = "Collect Geometry";
inline constexpr const char* kPocketDxfName = "TestShapePocket.DXF";
inline constexpr const char* kBossDxfName = "TestShapeBoss.DXF";
inline constexpr int kCollectTimerMs = 100;
// lblPointer's top, in twips: at the input number, then at "Tap the probe".
inline constexpr int kPointerAtInputTop = 435;
inline constexpr int kPointerAtTapTop = 1155;

class CollectGeometryWindow {
public:
    void Form_Load();
    // Writes the settings back; the view calls it however the window closed.
    void Form_Unload();
    // False while a job runs: the window stays open.
    bool CanClose() const { return !Busy; }

    void TmrTextDetector_Timer();
    void txtInputNumber_Change();
    void chkQuickScan_Click();
    void SliderQuickTouch_Change();
    void optPocket_Click();
    void optBoss_Click();
    void optRectangle_Click();
    void optCircle_Click();
    void optOtherShape_Click();
    void cmdDXFFile_Click();
    void cmdJog_Click();
    void cmdCancel_Click();
    void cmdCollectGeometry_Click();
    // A key the window itself received (its controls keep theirs): stops the
    // probe move while a job runs. Returns the key when it passes, 0 when it
    // is dropped.
    int KeyPress(int keyAscii);
    void EnableCollectControls(bool enabled);

    // Window state. InputNumber, LimitHit, ContactSpeed and MoveAwaySpeed are
    // in `probe`, which a pocket measurement works with.
    PocketProbe probe{0, 0, 0, 0};
    int16_t Busy = 0;
    float ProbeDelay = 0;
    int16_t Shape = 1;         // 1 rectangle, 2 circle, 3 other smooth shape
    int16_t PocketOrBoss = 1;  // 1 pocket, 2 boss
    float MaxSeekDist = 0, InitialSeekDist = 0, BackoutDist = 0, DistBtwnSamples = 0;
    int16_t LoadedQuickTouch = 0;
    int16_t LoadedSampleAverage = 0;
    std::string DxfFileName;
    int16_t TestStage = 0;
    bool loaded = false;

    // The controls.
    struct Controls {
        bool FraStep1Bold = true;
        std::string txtInputNumber = "8";
        bool txtInputNumberEnabled = true, lblInputNumberEnabled = true;
        std::string chkInputOnCaption = "  Probe connected to Auxiliary Input #8.";
        bool chkInputOn = false;
        bool lblTapProbeEnabled = false;
        int lblPointerTop = kPointerAtInputTop;
        bool lblPointerVisible = true;
        bool chkTestedOK = false;
        bool fraShapeTypeEnabled = false, optPocket = true, optBoss = false;
        bool fraShapeEnabled = false, optRectangle = true, optCircle = false, optOtherShape = false;
        bool optRectangleEnabled = true, optCircleEnabled = true;
        bool fraValuesEnabled = false;
        std::string txtProbeDelayTime = ".25", txtInitialSeekDist = "1", txtMaxSeekDist = ".5",
                    txtBackoutDistance = ".1", txtDistBtwnSamples = ".1", txtContactSpeed = "5",
                    txtMoveAwaySpeed = "10";
        bool txtDistBtwnSamplesEnabled = true;
        std::string distanceUnit = "Inches", speedUnit = "Inches/Minute";
        bool chkQuickScan = false;
        int SliderQuickTouch = 50;
        bool SliderQuickTouchEnabled = false;
        bool lblDXFFileNameEnabled = false;
        std::string txtDXFFileName = kPocketDxfName;
        bool txtDXFFileNameEnabled = false, cmdDXFFileEnabled = false;
        bool cmdCollectGeometryEnabled = false, cmdJogEnabled = false, cmdCancelEnabled = true;
        bool TmrTextDetectorEnabled = false;
    } c;

private:
    bool stopping_ = false;
    void Changed();
    void ReadInputNumber();
    void SetDxfControlsEnabled(bool enabled);
    void CorrectValues();
    std::string JobQuestion() const;
};

CollectGeometryWindow& TheCollectGeometryWindow();

}  // namespace qv
