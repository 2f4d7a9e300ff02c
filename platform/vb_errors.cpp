/*
 * Turns an error number into its message by searching one constant table from the top, with a
 * general text for a number that has no row.
 */
#include "platform/vb_errors.h"

namespace qv::vb {

namespace {

struct ErrorRow {
    int number;
    const char* text;
};

// A new error constant needs a row here too, or its number gets the general text.
constexpr ErrorRow kErrors[] = {
    {kErrInvalidCall, "Invalid procedure call or argument"},
    {kErrOverflow, "Overflow"},
    {kErrSubscript, "Subscript out of range"},
    {kErrDivisionByZero, "Division by zero"},
    {kErrTypeMismatch, "Type mismatch"},
    {kErrBadFileName, "Bad file name or number"},
    {kErrFileNotFound, "File not found"},
    {kErrDeviceIO, "Device I/O error"},
    {kErrDiskFull, "Disk full"},
    {kErrInputPastEnd, "Input past end of file"},
    {kErrPermissionDenied, "Permission denied"},
    {kErrPathFileAccess, "Path/File access error"},
    {kErrPathNotFound, "Path not found"},
    {kErrInvalidFileFormat, "Invalid file format"},
    {kErrInvalidPicture, "Invalid picture"},
    {kErrDialogCancelled, "Cancel was selected."},
};

}  // namespace

std::string ErrorDescription(int number) {
    for (const ErrorRow& row : kErrors)
        if (row.number == number) return row.text;
    // 11 gives "Division by zero"; 7 has no row and ends here.
    return "Application-defined or object-defined error";
}

}  // namespace qv::vb
