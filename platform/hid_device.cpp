/*
 * Finds, opens and talks to a HID device through hidapi, and turns its results into Windows-style
 * report lengths and error codes. Open picks the device path, then reads the report descriptor
 * from sysfs to learn the lengths. ReadReport depends on those lengths for its buffer size and for
 * where the report id byte goes. Each failure is kept as a code for LastError.
 */
#include "platform/hid_device.h"

#include <hidapi/hidapi.h>

#include <cerrno>
#include <fstream>
#include <iterator>
#include <map>

namespace qv {

std::string HidErrorText(int code) {
    switch (code) {
        case kHidErrSuccess: return "The operation completed successfully.";
        case kHidErrInvalidHandle: return "The handle is invalid.";
        case kHidErrGeneralFailure: return "A device attached to the system is not functioning.";
        case kHidErrDeviceNotConnected: return "The device is not connected.";
        case kHidWaitTimeout: return "The wait operation timed out.";
        default: return "Error " + std::to_string(code) + ".";
    }
}

// Walks the descriptor item by item, adding up the bits of each report id, and takes the longest
// report of each kind. The flags of input and output items are not looked at, so constant padding
// fields count as well.
HidReportLengths ParseReportDescriptor(const std::vector<uint8_t>& d) {
    // Bits per report id, per kind; globals follow Push/Pop.
    struct Globals {
        uint32_t reportSize = 0, reportCount = 0, reportId = 0;
    };
    Globals g;
    std::vector<Globals> stack;
    std::map<uint32_t, uint64_t> inputBits, outputBits;
    HidReportLengths out;
    size_t i = 0;
    while (i < d.size()) {
        const uint8_t prefix = d[i];
        if (prefix == 0xFE) {  // long item: size in the next byte
            if (i + 1 >= d.size()) break;
            // Prefix, size byte and tag byte make 3, then the data follows: a size byte of 5 moves
            // on by 8.
            i += 3 + d[i + 1];
            continue;
        }
        static const int kSizes[4] = {0, 1, 2, 4};
        const int size = kSizes[prefix & 3];
        // An item cut off by the end of the data stops the walk; what was added up before it still
        // counts.
        if (i + 1 + size > d.size()) break;
        uint32_t value = 0;
        // Item data is little-endian: bytes 2C 01 give 0x012C, which is 300.
        for (int b = 0; b < size; ++b) value |= static_cast<uint32_t>(d[i + 1 + b]) << (8 * b);
        // The mask drops the two size bits, so one case serves every data size: 0x75, a report
        // size in one byte, matches 0x74.
        switch (prefix & 0xFC) {
            case 0x74: g.reportSize = value; break;
            case 0x94: g.reportCount = value; break;
            case 0x84:
                g.reportId = value;
                out.numbered = true;
                break;
            case 0xA4: stack.push_back(g); break;
            case 0xB4:
                // A Pop without a Push before it leaves the globals as they are.
                if (!stack.empty()) {
                    g = stack.back();
                    stack.pop_back();
                }
                break;
            // Several items of one report add up under its id; id 0 collects those of a device
            // without ids. Size 8 and count 64 add 512 bits. The 64-bit product cannot overflow.
            case 0x80: inputBits[g.reportId] += static_cast<uint64_t>(g.reportSize) * g.reportCount; break;
            case 0x90: outputBits[g.reportId] += static_cast<uint64_t>(g.reportSize) * g.reportCount; break;
            default: break;
        }
        i += 1 + size;
    }
    auto longest = [](const std::map<uint32_t, uint64_t>& bits) {
        uint64_t best = 0;
        for (const auto& [id, n] : bits) best = std::max(best, (n + 7) / 8);
        // Bits are rounded up to bytes and one is added for the report id: 512 bits give 64 + 1 =
        // 65. A kind without any bits stays 0, with no id byte added. The cap keeps the result
        // within int.
        return best == 0 ? 0 : static_cast<int>(std::min<uint64_t>(best, 65535) + 1);
    };
    out.input = longest(inputBits);
    out.output = longest(outputBits);
    return out;
}

// No errno maps to kHidErrSuccess, so ReadReport can return this value without a failure passing
// for a report.
int HidErrorFromErrno(int err) {
    switch (err) {
        case 0:       // poll saw the hidraw node hang up: the device is gone
        case EIO:     // hidraw's read of a device that has gone
        case ENODEV:  // hidraw's write to a device that has gone
        case ENXIO:
        case ESHUTDOWN:
        case EPIPE:
            return kHidErrDeviceNotConnected;
        case EBADF:
            return kHidErrInvalidHandle;
        default:
            return kHidErrGeneralFailure;
    }
}

namespace {

std::vector<uint8_t> ReadDescriptorOf(const std::string& devicePath) {
    // "/dev/hidrawN" -> "/sys/class/hidraw/hidrawN/device/report_descriptor"
    const size_t slash = devicePath.rfind('/');
    const std::string node = slash == std::string::npos ? devicePath : devicePath.substr(slash + 1);
    std::ifstream in("/sys/class/hidraw/" + node + "/device/report_descriptor", std::ios::binary);
    // A file that cannot be opened gives an empty vector. Both lengths are then 0, and Open still
    // succeeds.
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class HidapiDevice : public HidDevice {
public:
    ~HidapiDevice() override { Close(); }

    bool Open(uint16_t vendorId, uint16_t productId) override {
        // Drops the earlier device and its lengths first, so a failed Open leaves the object
        // closed.
        Close();
        if (hid_init() != 0) {
            lastError_ = kHidErrGeneralFailure;
            return false;
        }
        hid_device_info* list = hid_enumerate(vendorId, productId);
        std::string path;
        // Copied because the path belongs to the list, which is freed on the next line.
        if (list != nullptr && list->path != nullptr) path = list->path;
        hid_free_enumeration(list);
        if (path.empty()) {
            // LastError 0 after a false return means no device was found; one that is present but
            // will not open leaves a non-zero code.
            lastError_ = kHidErrSuccess;
            return false;
        }
        device_ = hid_open_path(path.c_str());
        if (device_ == nullptr) {
            lastError_ = HidErrorFromErrno(errno);
            return false;
        }
        lengths_ = ParseReportDescriptor(ReadDescriptorOf(path));
        lastError_ = kHidErrSuccess;
        return true;
    }

    void Close() override {
        if (device_ != nullptr) hid_close(device_);
        device_ = nullptr;
        lengths_ = {};
    }

    bool IsOpen() const override { return device_ != nullptr; }
    int InputReportLength() const override { return lengths_.input; }
    int OutputReportLength() const override { return lengths_.output; }

    bool WriteReport(const std::string& report) override {
        if (device_ == nullptr) {
            lastError_ = kHidErrInvalidHandle;
            return false;
        }
        // Cleared so that a failure that sets no errno is read as 0, device gone, and not as an
        // older call's error.
        errno = 0;
        const int n = hid_write(device_, reinterpret_cast<const unsigned char*>(report.data()), report.size());
        if (n < 0) {
            lastError_ = HidErrorFromErrno(errno);
            return false;
        }
        lastError_ = kHidErrSuccess;
        return true;
    }

    int ReadReport(std::string& report, int timeoutMs) override {
        if (device_ == nullptr) {
            lastError_ = kHidErrInvalidHandle;
            return lastError_;
        }
        // Without a known input length the buffer is 65 bytes, which leaves 64 for the data of an
        // unnumbered report.
        const int length = lengths_.input > 0 ? lengths_.input : 65;
        std::string buffer(static_cast<size_t>(length), '\0');
        // Unnumbered reports come without their id byte; leave room for it.
        unsigned char* data = reinterpret_cast<unsigned char*>(&buffer[lengths_.numbered ? 0 : 1]);
        // One byte less when the data starts at index 1, or a full report would run past the
        // buffer's end.
        const size_t room = lengths_.numbered ? buffer.size() : buffer.size() - 1;
        int n;
        do {
            errno = 0;
            n = hid_read_timeout(device_, data, room, timeoutMs);
        } while (n < 0 && errno == EINTR);  // a signal is no fault of the device
        if (n < 0) {
            lastError_ = HidErrorFromErrno(errno);
            return lastError_;
        }
        lastError_ = kHidErrSuccess;
        // A timeout is told by the return value alone: LastError stays 0 and the caller's report
        // is not touched.
        if (n == 0) return kHidWaitTimeout;
        // The whole buffer is handed over, so a short report keeps its zero padding up to the full
        // length.
        report = buffer;
        return 0;
    }

    int LastError() const override { return lastError_; }

private:
    hid_device* device_ = nullptr;
    HidReportLengths lengths_;
    int lastError_ = kHidErrSuccess;
};

}  // namespace

std::unique_ptr<HidDevice> CreateSystemHidDevice() { return std::make_unique<HidapiDevice>(); }

}  // namespace qv
