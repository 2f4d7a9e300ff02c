#pragma once
// The run-time error numbers the program reports and their texts: one table
// for the file and device layer below and for the error routine above.
#include <string>

namespace qv::vb {

constexpr int kErrInvalidCall = 5;
constexpr int kErrOverflow = 6;
constexpr int kErrSubscript = 9;
constexpr int kErrDivisionByZero = 11;
constexpr int kErrTypeMismatch = 13;
constexpr int kErrBadFileName = 52;
constexpr int kErrFileNotFound = 53;
constexpr int kErrDeviceIO = 57;
constexpr int kErrDiskFull = 61;
constexpr int kErrInputPastEnd = 62;
constexpr int kErrPermissionDenied = 70;
constexpr int kErrPathFileAccess = 75;
constexpr int kErrPathNotFound = 76;
constexpr int kErrInvalidFileFormat = 321;
constexpr int kErrInvalidPicture = 481;
// A file dialog closed with Cancel.
constexpr int kErrDialogCancelled = 32755;

// The run-time's own text of an error number ("Overflow", "File not found" ...);
// a number outside the table gives the text of an application-defined error.
std::string ErrorDescription(int number);

}  // namespace qv::vb
