/*
 * Declares the handlers the call table points to, all with the SlotProc signature so that one call
 * form fits them. The number beside each is its row in the table.
 */
#pragma once
// The functions of the call table; each reads its fields from the parameter
// block and writes its results back there.
#include "driver/vexlin/slot_args.h"

namespace qv::vexlin {

void GetDriverVersion(SlotArgs& a);   // 0
void ArcMove(SlotArgs& a);            // 2
void SetBacklash(SlotArgs& a);        // 3
void SetAuxOutput(SlotArgs& a);       // 4
void SetBacklashState(SlotArgs& a);   // 5
void GetPositions(SlotArgs& a);       // 6
// Writes nothing back to the block, so a refused table looks the same to the caller as an accepted
// one.
void BuildRampTable(SlotArgs& a);     // 7
void SetJogStepCount(SlotArgs& a);    // 8
void SetFeedHoldMode(SlotArgs& a);    // 9
void SetAbsoluteMode(SlotArgs& a);    // 10
void KeyboardJog(SlotArgs& a);        // 11
void DetectCard(SlotArgs& a);         // 12
void SetPositions(SlotArgs& a);       // 13
void LinearMove(SlotArgs& a);         // 14
void SetPulseWidth(SlotArgs& a);      // 15
void SetJogKeys(SlotArgs& a);         // 16
void SelectArcPlane(SlotArgs& a);     // 17
void SelectPendantPort(SlotArgs& a);  // 19
void ReadInputs(SlotArgs& a);         // 20
void SyncMove(SlotArgs& a);           // 21
void SetMotorCurrent(SlotArgs& a);    // 22
// Scales the count by the step mode in force at the call; a later SetStepMode does not rescale it.
void SetSpeed(SlotArgs& a);           // 23
void SetEncoderCheck(SlotArgs& a);    // 24
void SetStepMode(SlotArgs& a);        // 25
void PendantJog(SlotArgs& a);         // 26
void SetOutputMode(SlotArgs& a);      // 27

}  // namespace qv::vexlin
