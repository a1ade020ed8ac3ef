#include "core/save_journal_file.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <random>

namespace core::journal {
namespace {

constexpr std::uint8_t kMarkFirst[8] = {'B', 'O', 'R', 'V', 'J', 'R', 'N', '1'};
constexpr std::uint8_t kMarkSecond[8] = {'B', 'O', 'R', 'V', 'J', 'R', 'N', '2'};
constexpr std::uint8_t kMark[8] = {'B', 'O', 'R', 'V', 'J', 'R', 'N', '3'};
constexpr std::uint8_t kDone[8] = {'B', 'O', 'R', 'V', 'D', 'O', 'N', 'E'};
// The head and the completion mark: their mark, the journal's number, where the body ends, the
// body's checksum, their own checksum.
constexpr std::size_t kHeadSize = 40;
static_assert(kHeadSize == kCompletionMarkSize);

std::uint64_t mix(std::uint64_t hash, std::uint64_t word) {
    hash = (hash ^ word) * 0x9E3779B97F4A7C15ULL;
    return hash ^ (hash >> 29);
}

// Reads the fields of a journal in order; any field past the end spoils the whole reading.
class Cursor {
public:
    Cursor(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t end) : bytes_(bytes), at_(at), end_(end) {}

    bool take(std::size_t n) {
        if (!ok_ || n > end_ - at_) return ok_ = false;
        at_ += n;
        return true;
    }
    std::uint64_t number(int width) {
        if (!take(static_cast<std::size_t>(width))) return 0;
        std::uint64_t v = 0;
        for (int i = 0; i < width; ++i) v |= std::uint64_t{bytes_[at_ - static_cast<std::size_t>(width) + static_cast<std::size_t>(i)]} << (8 * i);
        return v;
    }
    std::uint32_t u32() { return static_cast<std::uint32_t>(number(4)); }
    std::uint64_t varint() {
        std::uint64_t v = 0;
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t* group = bytes(1);
            if (!group) return 0;
            v |= std::uint64_t{*group & 0x7Fu} << shift;
            if ((*group & 0x80) == 0) return v;
        }
        ok_ = false;
        return 0;
    }
    std::uint64_t u64() { return number(8); }
    // The next `n` bytes, or nothing.
    const std::uint8_t* bytes(std::uint64_t n) {
        if (n > end_ - at_ || !take(static_cast<std::size_t>(n))) {
            ok_ = false;
            return nullptr;
        }
        return bytes_.data() + at_ - n;
    }
    bool ok() const { return ok_; }
    bool atEnd() const { return ok_ && at_ == end_; }

private:
    const std::vector<std::uint8_t>& bytes_;
    std::size_t at_;
    std::size_t end_;
    bool ok_ = true;
};

std::uint64_t storedU64(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= std::uint64_t{bytes[at + static_cast<std::size_t>(i)]} << (8 * i);
    return v;
}

// Writes `v` in seven-bit groups, lowest first; the bytes written.
std::size_t varint(std::uint8_t* out, std::uint64_t v) {
    std::size_t n = 0;
    while (v >= 0x80) {
        out[n++] = static_cast<std::uint8_t>(v | 0x80);
        v >>= 7;
    }
    out[n++] = static_cast<std::uint8_t>(v);
    return n;
}

bool startsWith(const std::uint8_t* data, std::size_t size, const std::uint8_t (&mark)[8]) {
    return size >= 8 && std::equal(std::begin(mark), std::end(mark), data);
}

// The body's checksum, tied to the journal's number so that a body left by another journal never
// matches this one's head or mark.
std::uint64_t bodyChecksum(const std::uint8_t* body, std::size_t size, std::uint64_t number) {
    return mix(checksum(body, size), number);
}

// A head or a completion mark that checks out.
struct Frame {
    std::uint64_t number = 0;
    std::uint64_t bodyEnd = 0;
    std::uint64_t bodyChecksum = 0;
};
std::optional<Frame> frameAt(const std::vector<std::uint8_t>& bytes, std::size_t at, const std::uint8_t (&mark)[8]) {
    if (at > bytes.size() || bytes.size() - at < kHeadSize || !startsWith(bytes.data() + at, 8, mark)) return std::nullopt;
    if (storedU64(bytes, at + 32) != checksum(bytes.data() + at, 32)) return std::nullopt;
    Frame frame{storedU64(bytes, at + 8), storedU64(bytes, at + 16), storedU64(bytes, at + 24)};
    if (frame.bodyEnd < kHeadSize || frame.bodyEnd > bytes.size() - kCompletionMarkSize) return std::nullopt;
    return frame;
}

std::vector<std::uint8_t> frame(const std::uint8_t (&mark)[8], std::uint64_t number, std::uint64_t bodyEnd, std::uint64_t sum) {
    std::vector<std::uint8_t> out(mark, mark + 8);
    for (const std::uint64_t v : {number, bodyEnd, sum})
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    const std::uint64_t own = checksum(out.data(), out.size());
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(own >> (8 * i)));
    return out;
}

// A run of extents of one size at one stride, from `offset` (see the layout); the offset of its
// last extent. A run that could not lie in a file spoils the reading.
std::uint64_t readRun(Cursor& in, std::uint64_t offset, std::vector<Extent>& extents) {
    const std::uint64_t count = in.varint();
    const std::uint64_t stride = in.varint();
    const std::uint64_t size = in.varint();
    if (!in.ok() || count == 0 || size == 0 || stride < size || (count - 1) > (UINT64_MAX - offset) / stride) {
        in.bytes(UINT64_MAX);
        return offset;
    }
    if (count > UINT64_MAX / size) {
        in.bytes(UINT64_MAX);
        return offset;
    }
    const std::uint8_t* old = in.bytes(count * size);
    if (!old) return offset;
    extents.reserve(extents.size() + static_cast<std::size_t>(count));
    for (std::uint64_t k = 0; k < count; ++k, old += size)
        extents.push_back({offset + k * stride, std::vector<std::uint8_t>(old, old + size)});
    return offset + (count - 1) * stride;
}

// Reads the files of a body; `layout` is 1, 2 or 3. Nothing when a field runs past the end.
std::optional<std::vector<Entry>> readBody(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t end, int layout) {
    Cursor in(bytes, at, end);
    std::vector<Entry> entries;
    const std::uint32_t count = in.u32();
    for (std::uint32_t i = 0; in.ok() && i < count; ++i) {
        Entry entry;
        const std::uint32_t pathLength = in.u32();
        if (const std::uint8_t* path = in.bytes(pathLength)) entry.relativePath.assign(path, path + pathLength);
        if (const std::uint8_t* existed = in.bytes(1)) entry.existed = *existed != 0;
        if (layout >= 3) {
            entry.device = in.u64();
            entry.inode = in.u64();
            entry.identified = entry.existed;
        }
        entry.originalLength = in.u64();
        if (layout >= 2) {
            entry.fingerprinted = true;
            entry.finalLength = in.u64();
            entry.wholeFrom = in.u64();
            entry.fingerprint = in.u64();
        }
        const std::uint32_t extents = in.u32();
        std::uint64_t offset = 0;
        for (std::uint32_t e = 0; in.ok() && e < extents; ++e) {
            Extent extent;
            if (layout == 1) {
                extent.offset = in.u64();
            } else {
                offset += in.varint();
                extent.offset = offset;
            }
            const std::uint64_t size = layout == 1 ? in.u64() : in.varint();
            if (size == 0 && layout != 1) {
                offset = readRun(in, offset, entry.extents);
                continue;
            }
            if (const std::uint8_t* old = in.bytes(size)) extent.bytes.assign(old, old + size);
            entry.extents.push_back(std::move(extent));
        }
        entries.push_back(std::move(entry));
    }
    if (!in.atEnd()) return std::nullopt;
    return entries;
}

// The earlier layouts: the checksum after the body, which either ends the file (the first) or
// stands where the length after the mark says (the second). Anything that does not check out was
// not wholly written.
Inspection inspectEarlier(const std::vector<std::uint8_t>& journal, int layout) {
    Inspection result;
    result.state = Inspection::State::Torn;
    if (journal.size() < 8 + 8 + 4 + 8) return result;
    std::size_t body = journal.size() - 8;
    std::size_t at = 8;
    if (layout == 2) {
        const std::uint64_t length = storedU64(journal, at);
        if (length < 8 + 8 + 4 || length > journal.size() - 8) return result;
        body = static_cast<std::size_t>(length);
        at += 8;
    }
    if (storedU64(journal, body) != checksum(journal.data(), body)) return result;
    if (auto entries = readBody(journal, at, body, layout)) {
        result.state = Inspection::State::Whole;
        result.entries = std::move(*entries);
    }
    return result;
}


}  // namespace

void Fingerprint::add(ConstBytes bytes) {
    constexpr std::size_t kGathered = 1 << 16;
    if (bytes.size() >= kGathered) {
        fold();
        value_ = mix(value_, checksum(bytes.data(), bytes.size()));
        return;
    }
    const std::size_t at = gathered_.size();
    gathered_.resize(at + bytes.size());
    std::uint8_t* out = gathered_.data() + at;
    if (bytes.size() <= 8)
        for (std::size_t i = 0; i < bytes.size(); ++i) out[i] = bytes[i];
    else
        std::memcpy(out, bytes.data(), bytes.size());
    if (gathered_.size() >= kGathered) fold();
}

std::uint64_t Fingerprint::value() {
    fold();
    return value_;
}

void Fingerprint::fold() {
    if (gathered_.empty()) return;
    value_ = mix(value_, checksum(gathered_.data(), gathered_.size()));
    gathered_.clear();
}

std::uint64_t checksum(const std::uint8_t* data, std::size_t size) {
    std::uint64_t hash = 1469598103934665603ULL ^ size;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word;
        std::memcpy(&word, data + i, 8);
        hash = mix(hash, word);
    }
    for (; i < size; ++i) hash = (hash ^ data[i]) * 1099511628211ULL;
    return hash;
}

// ---- writing ----

Writer::Writer() {
    static std::mt19937_64 draw{std::random_device{}()};
    do number_ = draw();
    while (number_ == 0);
    bytes_.reserve(1 << 16);
    bytes_.resize(kHeadSize);  // the head, once the body is known
    putU32(0);  // the count of files
}

void Writer::beginFile(const std::string& relativePath, bool existed, std::uint64_t device, std::uint64_t inode,
                       std::uint64_t originalLength, std::uint64_t finalLength, std::uint64_t wholeFrom) {
    ++files_;
    extents_ = 0;
    putU32(static_cast<std::uint32_t>(relativePath.size()));
    bytes_.insert(bytes_.end(), relativePath.begin(), relativePath.end());
    bytes_.push_back(existed ? 1 : 0);
    putU64(device);
    putU64(inode);
    putU64(originalLength);
    putU64(finalLength);
    putU64(wholeFrom);
    fileFingerprintAt_ = bytes_.size();
    putU64(0);
    fileExtentsAt_ = bytes_.size();
    putU32(0);
}

void Writer::extent(std::uint64_t offset, ConstBytes oldBytes) {
    if (oldBytes.empty()) return;
    if (runCount_ > 0) {
        const std::uint64_t last = runFirst_ + (runCount_ - 1) * runStride_;
        if (oldBytes.size() == runSize_ && offset >= last + runSize_ && (runCount_ == 1 || offset - last == runStride_)) {
            if (runCount_ == 1) runStride_ = offset - runFirst_;
            runBytes_.insert(runBytes_.end(), oldBytes.begin(), oldBytes.end());
            ++runCount_;
            return;
        }
        flushRun();
    }
    runFirst_ = offset;
    runStride_ = 0;
    runSize_ = oldBytes.size();
    runCount_ = 1;
    runBytes_.assign(oldBytes.begin(), oldBytes.end());
}

void Writer::flushRun() {
    // A run of two costs about what two extents cost.
    constexpr std::uint64_t kShortestRun = 3;
    if (runCount_ == 0) return;
    if (runCount_ < kShortestRun) {
        for (std::uint64_t k = 0; k < runCount_; ++k) {
            const std::uint64_t offset = runFirst_ + k * runStride_;
            putExtent(offset - (extents_ == 0 ? 0 : lastOffset_), ConstBytes(runBytes_).subspan(k * runSize_, runSize_));
            lastOffset_ = offset;
        }
    } else {
        std::uint8_t head[60];
        std::size_t length = varint(head, runFirst_ - (extents_ == 0 ? 0 : lastOffset_));
        head[length++] = 0;
        length += varint(head + length, runCount_);
        length += varint(head + length, runStride_);
        length += varint(head + length, runSize_);
        bytes_.insert(bytes_.end(), head, head + length);
        bytes_.insert(bytes_.end(), runBytes_.begin(), runBytes_.end());
        ++extents_;
        lastOffset_ = runFirst_ + (runCount_ - 1) * runStride_;
    }
    runCount_ = 0;
    runBytes_.clear();
}

void Writer::putExtent(std::uint64_t delta, ConstBytes oldBytes) {
    std::uint8_t head[20];
    std::size_t length = varint(head, delta);
    length += varint(head + length, oldBytes.size());
    ++extents_;
    const std::size_t at = bytes_.size();
    if (bytes_.capacity() - at < length + oldBytes.size())
        bytes_.reserve(std::max(2 * bytes_.capacity(), at + length + oldBytes.size()));
    bytes_.resize(at + length + oldBytes.size());
    std::uint8_t* out = bytes_.data() + at;
    for (std::size_t i = 0; i < length; ++i) out[i] = head[i];
    if (oldBytes.size() <= 8)
        for (std::size_t i = 0; i < oldBytes.size(); ++i) out[length + i] = oldBytes[i];
    else
        std::memcpy(out + length, oldBytes.data(), oldBytes.size());
}

void Writer::endFile(std::uint64_t fingerprint) {
    flushRun();
    patchU64(fileFingerprintAt_, fingerprint);
    patchU32(fileExtentsAt_, extents_);
}

std::vector<std::uint8_t>& Writer::finish() {
    patchU32(kHeadSize, files_);
    const std::uint64_t sum = bodyChecksum(bytes_.data() + kHeadSize, bytes_.size() - kHeadSize, number_);
    const std::vector<std::uint8_t> head = frame(kMark, number_, bytes_.size(), sum);
    std::copy(head.begin(), head.end(), bytes_.begin());
    return bytes_;
}

std::vector<std::uint8_t> Writer::completionMark() const {
    std::vector<std::uint8_t> done = frame(kDone, storedU64(bytes_, 8), storedU64(bytes_, 16), storedU64(bytes_, 24));
    return done;
}

void Writer::putU32(std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Writer::putU64(std::uint64_t v) {
    for (int i = 0; i < 8; ++i) bytes_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}
void Writer::patchU32(std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes_[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}
void Writer::patchU64(std::size_t at, std::uint64_t v) {
    for (int i = 0; i < 8; ++i) bytes_[at + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(v >> (8 * i));
}

// ---- reading ----

bool marked(const std::uint8_t* data, std::size_t size) {
    if (size < 8) return false;
    for (std::size_t i = 0; i < 8; ++i)
        if (data[i] != 0) return true;
    return false;
}

// A head and a completion mark that agree, over a body whose checksum fails, can only be a journal
// damaged after it was wholly written: a torn one lacks the mark of its own number. A body that
// checks out against either of them is whole (a flipped byte in the head or the mark spoils only
// that one).
Inspection inspect(const std::vector<std::uint8_t>& journal) {
    Inspection result;
    if (!marked(journal.data(), journal.size())) return result;
    if (startsWith(journal.data(), journal.size(), kMarkFirst)) return inspectEarlier(journal, 1);
    if (startsWith(journal.data(), journal.size(), kMarkSecond)) return inspectEarlier(journal, 2);

    const std::optional<Frame> head = frameAt(journal, 0, kMark);
    const std::optional<Frame> done =
        journal.size() >= kCompletionMarkSize ? frameAt(journal, journal.size() - kCompletionMarkSize, kDone) : std::nullopt;
    const auto bodyHolds = [&](const Frame& frame) {
        return bodyChecksum(journal.data() + kHeadSize, static_cast<std::size_t>(frame.bodyEnd) - kHeadSize, frame.number) ==
               frame.bodyChecksum;
    };
    std::optional<Frame> trusted;
    if (head && bodyHolds(*head)) trusted = head;
    else if (done && bodyHolds(*done)) trusted = done;
    if (trusted) {
        if (auto entries = readBody(journal, kHeadSize, static_cast<std::size_t>(trusted->bodyEnd), 3)) {
            result.state = Inspection::State::Whole;
            result.entries = std::move(*entries);
            return result;
        }
    }
    if (head && done && head->number == done->number && head->bodyEnd == done->bodyEnd && head->bodyChecksum == done->bodyChecksum) {
        result.state = Inspection::State::Damaged;
        // The paths it seems to name, read leniently, for telling which files may be half-saved.
        Cursor in(journal, kHeadSize, static_cast<std::size_t>(head->bodyEnd));
        const std::uint32_t count = in.u32();
        for (std::uint32_t i = 0; in.ok() && i < count && i < 64; ++i) {
            const std::uint32_t pathLength = in.u32();
            const std::uint8_t* path = pathLength <= 1024 ? in.bytes(pathLength) : nullptr;
            if (!path) break;
            result.namedPaths.emplace_back(path, path + pathLength);
            in.bytes(1 + 6 * 8);
            const std::uint32_t extents = in.u32();
            for (std::uint32_t e = 0; in.ok() && e < extents; ++e) {
                in.varint();
                const std::uint64_t size = in.varint();
                if (size != 0) {
                    in.bytes(size);
                    continue;
                }
                std::vector<Extent> run;
                readRun(in, 0, run);
            }
        }
        return result;
    }
    result.state = Inspection::State::Torn;
    return result;
}

// The fingerprint of what `content` holds where the save's new bytes go (see Writer).
std::uint64_t fingerprintOf(const Entry& entry, const std::vector<std::uint8_t>& content) {
    Fingerprint print;
    const auto add = [&](std::uint64_t from, std::uint64_t to) {
        to = std::min<std::uint64_t>(to, content.size());
        if (from < to) print.add(ConstBytes(content.data() + from, static_cast<std::size_t>(to - from)));
    };
    for (const Extent& extent : entry.extents)
        if (extent.offset < entry.wholeFrom) add(extent.offset, std::min(extent.offset + extent.bytes.size(), entry.wholeFrom));
    add(entry.wholeFrom, entry.finalLength);
    return print.value();
}

}  // namespace core::journal
