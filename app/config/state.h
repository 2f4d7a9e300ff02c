#pragma once
// Program-wide state of the setup files, the error routine, the trace and the
// run statistics. Plain data: any code may read it; the writers are named with
// each field. Tests reset an instance by assigning a default-constructed one.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// The machine-parameter set. Everything starts at zero, empty or false; the
// main window sets the grid values just before it loads the defaults.
struct MachineParameterSet {
    // Controller and link
    std::string ControllerType;          // "card type", lower case after a load
    int16_t CardAddress = 0;
    int16_t ControllerComPort = 0;       // 0 = USB, 1..8 = serial port
    int32_t ControllerBaud = 0;
    int16_t UseContinuousContouring = 0; // Boolean
    float ExtraCommDelay = 0;
    int16_t FeedHoldMode = 0;            // flag 1/0
    int16_t TrackExternalControls = 0;   // Boolean
    int16_t CutSpeedSource = 0;          // "external sync active"
    int16_t PelorinAddress = 0;
    int16_t Multiplex = 0;
    int32_t MaxStepRate = 0;             // derived after every load

    // Machine, units and display
    std::string MachineType;             // "mill" / "torch" after a load
    std::string Units;                   // "i" / "m" after a load
    std::string PrevUnits;
    float UnitsFactor = 0;
    float MachiningScale = 0;
    float MaxDepthPerPass = 0;
    int16_t ReturnToStartPrompt = 0;     // Boolean
    int16_t DashedLineToolUp = 0;        // Boolean
    float CncFontSize = 0;
    int16_t UseChords = 0;               // Boolean
    int32_t ChordsPerCircle = 0;
    std::string CoolantOnIcon, CoolantOffIcon;
    std::string CoolantOnText, CoolantOffText;

    // Speeds
    int32_t maxspeed = 0;                // "maximum unramped speed"
    int32_t maxrampedspeed = 0;          // "maximum speed"
    int32_t RampRate = 0;
    int32_t FastJogSpeed = 0;
    int32_t SlowJogSpeed = 0;

    // Axes
    float XScrewPitch = 0, YScrewPitch = 0, ZScrewPitch = 0;
    float XStepsPerRev = 0, YStepsPerRev = 0, ZStepsPerRev = 0;
    int16_t XPolarity = 0, YPolarity = 0, ZPolarity = 0;
    int16_t XMovingElement = 0, YMovingElement = 0, ZMovingElement = 0;
    int16_t Axis4Type = 0;               // 0 none, 1 rotary, 2 spindle
    std::string Axis4TypeName;
    float StepsPerDegRPM = 0;

    // Positions, limits and origins
    float XStartPos = 0, YStartPos = 0, ZStartPos = 0, AStartPos = 0;
    float XLimitPos = 0, YLimitPos = 0, ZLimitPos = 0, ALimitPos = 0;
    int16_t XLimitDir = 0, YLimitDir = 0, ZLimitDir = 0, ALimitDir = 0;
    int16_t XOrigin = 0, YOrigin = 0, ZOrigin = 0;

    // Blank and grid
    float PartDimX = 0, PartDimY = 0, PartDimZ = 0;
    int16_t CircularPart = 0;            // Boolean
    float MinorGrid = 0, MajorGrid = 0;
    int16_t AutoGrid = 0, ShowGrid = 0;

    // Jogging
    int16_t XPlusKey = 0, XMinusKey = 0, YPlusKey = 0, YMinusKey = 0;
    int16_t ZPlusKey = 0, ZMinusKey = 0, APlusKey = 0, AMinusKey = 0;
    int16_t JogTapSteps = 0;             // "tapsteps" and "jog tap steps"
    double JogResolution1 = 0, JogResolution2 = 0, JogResolution3 = 0, JogResolution4 = 0;
    float JogMeasuredMoves[7] = {};      // 1..6 used
    float JogAMeasuredAxisMove = 0;

    // Backlash and encoders
    float XBacklash = 0, YBacklash = 0, ZBacklash = 0, ABacklash = 0;
    int16_t XBacklashDir = 0, YBacklashDir = 0, ZBacklashDir = 0, ABacklashDir = 0;
    int16_t EncoderTolerance = 0;
    int16_t XEncoderActive = 0, YEncoderActive = 0, ZEncoderActive = 0, AEncoderActive = 0;  // flags
    int16_t EncoderAutoCorrect = 0;      // flag

    // Motor diagnostics
    int16_t XWillTest = 0, YWillTest = 0, ZWillTest = 0;
    int32_t DiagStartSpeed = 0, DiagSpeedIncrement = 0, DiagAcceleration = 0;
    float XDistUnramped = 0, YDistUnramped = 0, ZDistUnramped = 0;
    float XDistRamped = 0, YDistRamped = 0, ZDistRamped = 0;
    float DiagTolerance = 0;             // "tolerance"
    float XDiagDistance = 0, YDiagDistance = 0, ZDiagDistance = 0;

    // Probe
    int16_t ProbeInputNumber = 0;
    float ProbeSeekDistance = 0, ProbeInitialSeekDistance = 0;
    float ProbeBackoutDistance = 0, ProbeSampleDistance = 0;
    float ProbeContactSpeed = 0, ProbeBackAwaySpeed = 0;
    int16_t ProbeQuickTouch = 0;         // Boolean
    int16_t ProbeBackoutSampleAverage = 0;

    // Spindle and tool change
    int16_t SpindlePulseMode = 0;        // flag
    int32_t HomeSpeedPotSteps = 0;
    int16_t SpindleSpeedPause = 0;       // flag
    int16_t ToolChangePause = 0;         // flag
    float ToolChgClearance = 0;
    int16_t ToolChgUseZ = 0;             // Boolean
    int16_t DefaultTool = 0;

    // Serial spindle drive
    int16_t BrisanoSelected = 0;         // 1/0
    int16_t TecoSelected = 0;            // Boolean
    int16_t SpindleComPort = 0;
    std::string SpindleBaud;
    std::string SpindleSettings;         // only the first letter counts
    int16_t AccelDecelTime = 0;
    int32_t GearRPM = 0;

    // Outputs (the setup file uses 1..8)
    std::string OutputName[9];
    float DelayOn[9] = {};
    float DelayOff[9] = {};

    // Tool table
    int16_t ToolNumberKey = 0;           // tools 1..ToolNumberKey are saved
    std::string ToolName[100];
    std::string ToolPicture[100];
    float ToolDiameter[100] = {};
    float ToolLength[100] = {};
    float ToolXOffset[100] = {};
    float ToolYOffset[100] = {};

    // Carried texts
    std::string OemName, OemCompany;

    // Bookkeeping
    std::string CurrentSetupFile;        // relative to the program folder
    std::string LastConfigFile;          // full path of the last load
    int16_t SetupChanged = 0;            // Boolean
};

// One run-statistics entry: code 101 operator waits, 102 tool changes,
// otherwise a tool number; 0 also marks a free entry.
struct RunTimeRec {
    float Seconds = 0;
    int16_t Code = 0;
};

// The rest of the subsystem's program-wide state.
struct ConfigState {
    // Full path of the file about to be opened; the error routine quotes it.
    std::string FilePathBuf;
    // Errors the error routine has shown; a machine run stops at a block
    // that raised one.
    int32_t ErrorsReported = 0;

    // The output record the setup-file reader fills; it persists between
    // loads (9 after a save), so a file that starts with output fields
    // continues the previous file's last record.
    int16_t SetupOutputNumber = 0;

    // Run statistics; index 0 is unused so that indexes match the log's rows.
    std::vector<RunTimeRec> RunTimes = std::vector<RunTimeRec>(1);
    int32_t RunStartTime = 0;            // whole seconds since midnight
    int32_t RunEndTime = 0;
    // Boolean: a run log header was written and its footer is still due. A
    // machine run's block is ended even when the controller went off line
    // during the run and the program is in graphic mode by its end.
    int16_t RunLogOpen = 0;

    // Procedure trace (recorded only while TraceOn).
    int16_t TraceOn = 0;                 // Boolean
    std::vector<int16_t> TraceIds;       // sized by the main window
    std::vector<std::string> TraceTexts;
    int32_t TraceIdIndex = 0;
    int32_t TraceTextIndex = 0;
    double TraceStartTime = 0;
    bool TraceLastWasDash = false;
};

extern MachineParameterSet gParams;
extern ConfigState gConfig;

}  // namespace qv
