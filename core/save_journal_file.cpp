#include "core/save_journal_file.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <random>

namespace core::journal {
namespace {

constexpr std::uint8_t kMarkFirst[8] = {'B', 'O', 'R', 'V', 'J', 'R', 'N', '1'};
constexpr std::uint8_t kMarkSecond[8] = {'B', 'O', 'R', 'V', 'J', 'R', 'N', '2'};
constexpr std::uint8_t kMarkThird[8] = {'B', 'O', 'R', 'V', 'J', 'R', 'N', '3'};
constexpr std::uint8_t kDoneThird[8] = {'B', 'O', 'R', 'V', 'D', 'O', 'N', 'E'};
constexpr std::uint8_t kMark[8] = {'B', 'O', 'R', 'V', 'J', 'R', 'N', '4'};
constexpr std::uint8_t kDone[8] = {'B', 'O', 'R', 'V', 'E', 'N', 'D', '4'};
constexpr int kLayout = 4;

// The layouts with a head and a completion mark, the current one first.
struct Framing {
    int layout;
    const std::uint8_t (&head)[8];
    const std::uint8_t (&done)[8];
};
constexpr Framing kFramings[] = {{kLayout, kMark, kDone}, {3, kMarkThird, kDoneThird}};

// The head and the completion mark: their mark, the journal's number, where the body ends, the
// body's checksum, their own checksum.
static_assert(kHeadSize == kCompletionMarkSize);
// The smallest body: the count of files.
constexpr std::size_t kSmallestBody = 4;
// Far beyond the files one save writes (those of an election and the parameters) and any path
// below the data root: a journal naming more was not written by the program, and is refused
// before it costs memory.
constexpr std::uint32_t kMostFiles = 4096;
constexpr std::uint32_t kLongestPath = 4096;

std::uint64_t mix(std::uint64_t hash, std::uint64_t word) {
    hash = (hash ^ word) * 0x9E3779B97F4A7C15ULL;
    return hash ^ (hash >> 29);
}

// Reads the fields of a journal in order; any field past the end spoils the whole reading.
class Cursor {
public:
    Cursor(ConstBytes bytes, std::size_t at, std::size_t end) : bytes_(bytes), at_(at), end_(end) {}

    std::uint64_t number(int width) {
        const std::uint8_t* at = bytes(static_cast<std::uint64_t>(width));
        std::uint64_t v = 0;
        for (int i = 0; at && i < width; ++i) v |= std::uint64_t{at[i]} << (8 * i);
        return v;
    }
    std::uint32_t u32() { return static_cast<std::uint32_t>(number(4)); }
    std::uint64_t u64() { return number(8); }
    // The next `n` bytes, or nothing.
    const std::uint8_t* bytes(std::uint64_t n) {
        if (!ok_ || n > end_ - at_) {
            fail();
            return nullptr;
        }
        at_ += static_cast<std::size_t>(n);
        return bytes_.data() + at_ - n;
    }
    std::size_t at() const { return at_; }
    // Where the reading stands, and where the bytes it may read end.
    const std::uint8_t* here() const { return bytes_.data() + at_; }
    const std::uint8_t* end() const { return bytes_.data() + end_; }
    void fail() { ok_ = false; }
    bool ok() const { return ok_; }
    bool atEnd() const { return ok_ && at_ == end_; }

private:
    ConstBytes bytes_;
    std::size_t at_;
    std::size_t end_;
    bool ok_ = true;
};

std::uint64_t storedU64(ConstBytes bytes, std::size_t at) {
    std::uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= std::uint64_t{bytes[at + static_cast<std::size_t>(i)]} << (8 * i);
    return v;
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
    int layout = 0;
    std::uint64_t number = 0;
    std::uint64_t bodyEnd = 0;
    std::uint64_t bodyChecksum = 0;
};
// The frame at `at` when its own checksum holds with `mark` as its first eight bytes, whatever
// they are now; its body must end inside the journal, at `mostEnd` at the latest.
std::optional<Frame> frameAt(ConstBytes bytes, std::size_t at, const std::uint8_t (&mark)[8], int layout, std::size_t mostEnd) {
    if (at > bytes.size() || bytes.size() - at < kHeadSize) return std::nullopt;
    std::uint8_t own[32];
    std::copy(std::begin(mark), std::end(mark), own);
    std::copy(bytes.begin() + static_cast<std::ptrdiff_t>(at + 8), bytes.begin() + static_cast<std::ptrdiff_t>(at + 32), own + 8);
    if (storedU64(bytes, at + 32) != checksum(own, sizeof own)) return std::nullopt;
    Frame frame{layout, storedU64(bytes, at + 8), storedU64(bytes, at + 16), storedU64(bytes, at + 24)};
    if (frame.bodyEnd < kHeadSize + kSmallestBody || frame.bodyEnd > mostEnd) return std::nullopt;
    return frame;
}

// The head, when its own checksum holds, even where its first eight bytes were wiped or damaged:
// the layout it was written in is the one whose mark makes it hold. A journal cut inside its
// completion mark keeps its head.
std::optional<Frame> headOf(ConstBytes journal) {
    for (const Framing& framing : kFramings)
        if (auto head = frameAt(journal, 0, framing.head, framing.layout, journal.size())) return head;
    return std::nullopt;
}

// The completion mark, the last bytes of the journal, when it checks out.
std::optional<Frame> completionOf(ConstBytes journal) {
    if (journal.size() < kHeadSize + kSmallestBody + kCompletionMarkSize) return std::nullopt;
    const std::size_t at = journal.size() - kCompletionMarkSize;
    for (const Framing& framing : kFramings)
        if (startsWith(journal.data() + at, kCompletionMarkSize, framing.done))
            return frameAt(journal, at, framing.done, framing.layout, at);
    return std::nullopt;
}

std::vector<std::uint8_t> frame(const std::uint8_t (&mark)[8], std::uint64_t number, std::uint64_t bodyEnd, std::uint64_t sum) {
    std::vector<std::uint8_t> out(mark, mark + 8);
    for (const std::uint64_t v : {number, bodyEnd, sum})
        for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    const std::uint64_t own = checksum(out.data(), out.size());
    for (int i = 0; i < 8; ++i) out.push_back(static_cast<std::uint8_t>(own >> (8 * i)));
    return out;
}

// Reads the `count` extents of a file, handing `visit` the offset and the old bytes of each in
// turn; a run stands for its extents (see the layout). False when they run past the end or could
// not lie in a file. Nothing is kept: a journal of millions of small extents costs no memory.
template <typename Visit>
bool readExtents(Cursor& in, int layout, std::uint32_t count, Visit&& visit) {
    if (layout == 1) {
        for (std::uint32_t e = 0; in.ok() && e < count; ++e) {
            const std::uint64_t at = in.u64();
            const std::uint64_t size = in.u64();
            if (const std::uint8_t* old = in.bytes(size)) visit(at, ConstBytes(old, static_cast<std::size_t>(size)));
        }
        return in.ok();
    }
    if (!in.ok()) return false;
    const std::uint8_t* start = in.here();
    const std::uint8_t* at = start;
    if (!decodeExtents(at, in.end(), count, visit)) {
        in.fail();
        return false;
    }
    in.bytes(static_cast<std::uint64_t>(at - start));
    return in.ok();
}

// The fields of a file's entry after its path and its extents, per layout: existed (u8), the
// identity (device and inode from the third, with the file system's id and the birth time from
// the fourth), the lengths, where it is fingerprinted whole from, the fingerprint.
std::size_t fixedFieldsOf(int layout) {
    switch (layout) {
    case 1: return 1 + 8;
    case 2: return 1 + 4 * 8;
    case 3: return 1 + 6 * 8;
    default: return 1 + 8 * 8;
    }
}

// Reads the files of a body of the given layout. Nothing when a field runs past the end, or when
// it names more than a save writes.
std::optional<std::vector<Entry>> readBody(ConstBytes bytes, std::size_t at, std::size_t end, int layout) {
    Cursor in(bytes, at, end);
    std::vector<Entry> entries;
    const std::uint32_t count = in.u32();
    // Each file takes at least its fixed fields, its path length and its count of extents.
    if (count > kMostFiles || count > (end - in.at()) / (fixedFieldsOf(layout) + 8)) return std::nullopt;
    entries.reserve(count);
    for (std::uint32_t i = 0; in.ok() && i < count; ++i) {
        Entry entry;
        entry.layout = layout;
        const std::uint32_t pathLength = in.u32();
        if (pathLength > kLongestPath) return std::nullopt;
        if (const std::uint8_t* path = in.bytes(pathLength)) entry.relativePath.assign(path, path + pathLength);
        if (const std::uint8_t* existed = in.bytes(1)) entry.existed = *existed != 0;
        if (layout >= 3) {
            entry.identity.device = in.u64();
            entry.identity.inode = in.u64();
            entry.identified = entry.existed;
        }
        if (layout >= 4) {
            entry.identity.volume = in.u64();
            entry.identity.birth = in.u64();
        }
        entry.originalLength = in.u64();
        if (layout >= 2) {
            entry.fingerprinted = true;
            entry.finalLength = in.u64();
            entry.wholeFrom = in.u64();
            entry.fingerprint = in.u64();
        }
        entry.extentCount = in.u32();
        const std::size_t extentsAt = in.at();
        readExtents(in, layout, entry.extentCount, [&](std::uint64_t offset, ConstBytes old) {
            const std::uint64_t reach = old.size() > UINT64_MAX - offset ? UINT64_MAX : offset + old.size();
            entry.extentsReach = std::max(entry.extentsReach, reach);
        });
        if (!in.ok()) return std::nullopt;
        entry.extents = bytes.subspan(extentsAt, in.at() - extentsAt);
        entries.push_back(std::move(entry));
    }
    if (!in.atEnd()) return std::nullopt;
    return entries;
}

// The earlier layouts: the checksum after the body, which either ends the file (the first) or
// stands where the length after the mark says (the second). Anything that does not check out was
// not wholly written.
Inspection inspectEarlier(ConstBytes journal, int layout) {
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

// A journal set aside untouched: the paths it seems to name, read leniently from the body `frame`
// says, for telling which files may be half-saved.
Inspection damaged(ConstBytes journal, const std::optional<Frame>& frame) {
    Inspection result;
    result.state = Inspection::State::Damaged;
    if (!frame) return result;
    Cursor in(journal, kHeadSize, static_cast<std::size_t>(frame->bodyEnd));
    const std::uint32_t count = in.u32();
    for (std::uint32_t i = 0; in.ok() && i < count && i < 64; ++i) {
        const std::uint32_t pathLength = in.u32();
        const std::uint8_t* path = pathLength <= kLongestPath ? in.bytes(pathLength) : nullptr;
        if (!path) break;
        result.namedPaths.emplace_back(path, path + pathLength);
        in.bytes(fixedFieldsOf(frame->layout));
        readExtents(in, frame->layout, in.u32(), [](std::uint64_t, ConstBytes) {});
    }
    return result;
}

// A journal with a head or a completion mark (see inspect()).
Inspection inspectFramed(ConstBytes journal, const std::optional<Frame>& head, const std::optional<Frame>& done) {
    const auto bodyHolds = [&](const Frame& frame) {
        return bodyChecksum(journal.data() + kHeadSize, static_cast<std::size_t>(frame.bodyEnd) - kHeadSize, frame.number) ==
               frame.bodyChecksum;
    };
    for (const std::optional<Frame>* frame : {&head, &done}) {
        if (!*frame || !bodyHolds(**frame)) continue;
        Inspection result;
        auto entries = readBody(journal, kHeadSize, static_cast<std::size_t>((*frame)->bodyEnd), (*frame)->layout);
        if (!entries) return damaged(journal, *frame);
        result.state = Inspection::State::Whole;
        result.entries = std::move(*entries);
        return result;
    }
    // The completion mark is written with the body, and until then the file ends with the mark of
    // an earlier journal, if any: a head of its own without the mark of its number was torn.
    if (head && (!done || done->number != head->number)) {
        Inspection result;
        result.state = Inspection::State::Torn;
        return result;
    }
    return damaged(journal, head ? head : done);
}

}  // namespace

void Fingerprint::addFollowingAndFold(ConstBytes bytes) {
    if (bytes.size() >= kGathered) {
        fold();
        value_ = mix(value_, checksum(bytes.data(), bytes.size()));
        following_ = ConstBytes(bytes.data() + bytes.size(), 0);
        return;
    }
    following_ = following_.empty() ? bytes : ConstBytes(following_.data(), following_.size() + bytes.size());
    if (following_.size() >= kGathered) fold();
}

void Fingerprint::addAndFold(ConstBytes bytes) {
    if (!following_.empty()) fold();
    if (bytes.size() >= kGathered) {
        fold();
        value_ = mix(value_, checksum(bytes.data(), bytes.size()));
        return;
    }
    if (gathered_.empty()) gathered_.resize(2 * kGathered);
    add(bytes);
}

std::uint64_t Fingerprint::value() {
    fold();
    return value_;
}

void Fingerprint::fold() {
    if (!following_.empty()) {
        value_ = mix(value_, checksum(following_.data(), following_.size()));
        following_ = ConstBytes(following_.data() + following_.size(), 0);
    }
    if (gatheredSize_ == 0) return;
    value_ = mix(value_, checksum(gathered_.data(), gatheredSize_));
    gatheredSize_ = 0;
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

namespace {

// checksum() of the bytes of `pieces` one after another.
std::uint64_t checksumOfPieces(const std::vector<ConstBytes>& pieces) {
    std::size_t size = 0;
    for (const ConstBytes& piece : pieces) size += piece.size();
    std::uint64_t hash = 1469598103934665603ULL ^ size;
    std::uint8_t carried[8];
    std::size_t carry = 0;
    for (const ConstBytes& piece : pieces) {
        const std::uint8_t* data = piece.data();
        std::size_t left = piece.size();
        while (carry > 0 && left > 0) {
            carried[carry++] = *data++;
            --left;
            if (carry == 8) {
                std::uint64_t word;
                std::memcpy(&word, carried, 8);
                hash = mix(hash, word);
                carry = 0;
            }
        }
        for (; left >= 8; left -= 8, data += 8) {
            std::uint64_t word;
            std::memcpy(&word, data, 8);
            hash = mix(hash, word);
        }
        // Fewer than eight left, and nothing carried unless nothing is left.
        if (left > 0) {
            carry = left & 7;
            std::memcpy(carried, data, carry);
        }
    }
    for (std::size_t i = 0; i < carry; ++i) hash = (hash ^ carried[i]) * 1099511628211ULL;
    return hash;
}

}  // namespace

// ---- writing ----

Writer::Writer() {
    static std::mt19937_64 draw{std::random_device{}()};
    do number_ = draw();
    while (number_ == 0);
    bytes_.reserve(1 << 16);
    bytes_.resize(kHeadSize);  // the head, once the body is known
    putU32(0);  // the count of files
}

void Writer::beginFile(const std::string& relativePath, bool existed, const FileIdentity& identity,
                       std::uint64_t originalLength, std::uint64_t finalLength, std::uint64_t wholeFrom) {
    ++files_;
    extents_ = ExtentEncoder(bytes_);
    putU32(static_cast<std::uint32_t>(relativePath.size()));
    bytes_.insert(bytes_.end(), relativePath.begin(), relativePath.end());
    bytes_.push_back(existed ? 1 : 0);
    for (const std::uint64_t v : {identity.device, identity.inode, identity.volume, identity.birth}) putU64(v);
    putU64(originalLength);
    putU64(finalLength);
    putU64(wholeFrom);
    fileFingerprintAt_ = bytes_.size();
    putU64(0);
    fileExtentsAt_ = bytes_.size();
    putU32(0);
}

void Writer::expect(std::size_t bytes) { bytes_.reserve(bytes_.size() + bytes); }

void Writer::extent(std::uint64_t offset, ConstBytes oldBytes) { extents_.extent(offset, oldBytes); }

void Writer::encodedExtents(ConstBytes encoded, std::uint32_t count, std::uint64_t lastOffset) {
    if (count == 0) return;
    extents_.flush();
    apart_.emplace_back(bytes_.size(), encoded);
    extents_.follow(count, lastOffset);
}

template <class Buffer>
void ExtentEncoderOf<Buffer>::follow(std::uint32_t count, std::uint64_t lastOffset) {
    flush();
    historyHeld_ = 0;
    count_ += count;
    lastOffset_ = lastOffset;
}

template <class Buffer>
void ExtentEncoderOf<Buffer>::startRun(std::size_t k) {
    const Written first = written(3 * k - 1);
    runFirst_ = first.offset;
    runStride_ = written(2 * k - 1).offset - first.offset;
    groupSize_ = k;
    for (std::size_t m = 0; m < k; ++m) group_[m] = {written(3 * k - 1 - m).offset - first.offset, written(3 * k - 1 - m).size};
    std::size_t taken = 0;
    for (std::size_t back = 3 * k; back-- > 0;) taken += written(back).size;
    runBytes_.resize(taken);
    std::uint8_t* to = runBytes_.data();
    for (std::size_t back = 3 * k; back-- > 0;) {
        const Written& extent = written(back);
        copyBytes(to, out_->data() + extent.oldAt, extent.size);
        to += extent.size;
    }
    runLast_ = written(0).offset;
    out_->resize(first.at);
    count_ = first.countBefore;
    lastOffset_ = first.lastBefore;
    runCount_ = 3;
    member_ = 0;
    runNext_ = runFirst_ + runCount_ * runStride_ + group_[0].offset;
    historyHeld_ = 0;
}

template <class Buffer>
void ExtentEncoderOf<Buffer>::flush() {
    if (runCount_ == 0) return;
    // The members of a group the run did not finish go after it on their own.
    std::size_t partBytes = 0;
    for (std::size_t m = 0; m < member_; ++m) partBytes += group_[m].size;
    // Taken out of the member while they go on (they may start a run), its room given back after.
    std::vector<std::uint8_t> part = std::move(partBytes_);
    part.assign(runBytes_.end() - static_cast<std::ptrdiff_t>(partBytes), runBytes_.end());
    runBytes_.resize(runBytes_.size() - partBytes);
    std::uint8_t head[40 + 20 * kGroup];
    std::size_t length = putVarint(head, runFirst_ - (count_ == 0 ? 0 : lastOffset_));
    head[length++] = 0;
    length += putVarint(head + length, runCount_);
    length += putVarint(head + length, runStride_);
    if (groupSize_ > 1) {
        head[length++] = 0;
        length += putVarint(head + length, groupSize_);
    }
    length += putVarint(head + length, group_[0].size);
    for (std::size_t m = 1; m < groupSize_; ++m) {
        length += putVarint(head + length, group_[m].offset);
        length += putVarint(head + length, group_[m].size);
    }
    std::uint8_t* to = grownBy(*out_, length + runBytes_.size());
    copyBytes(to, head, length);
    std::memcpy(to + length, runBytes_.data(), runBytes_.size());
    ++count_;
    lastOffset_ = runFirst_ + (runCount_ - 1) * runStride_ + group_[groupSize_ - 1].offset;
    const std::uint64_t partStart = runFirst_ + runCount_ * runStride_;
    const std::size_t partMembers = member_;
    runCount_ = 0;
    member_ = 0;
    historyHeld_ = 0;
    std::size_t at = 0;
    for (std::size_t m = 0; m < partMembers; ++m) {
        extent(partStart + group_[m].offset, ConstBytes(part.data() + at, group_[m].size));
        at += group_[m].size;
    }
    partBytes_ = std::move(part);
}

template class ExtentEncoderOf<std::vector<std::uint8_t>>;
template class ExtentEncoderOf<LargeBuffer>;

void Writer::endFile(std::uint64_t fingerprint) {
    extents_.flush();
    patchU64(fileFingerprintAt_, fingerprint);
    patchU32(fileExtentsAt_, extents_.count());
}

void Writer::endBody() { patchU32(kHeadSize, files_); }

std::vector<std::uint8_t>& Writer::finish() {
    endBody();
    std::vector<ConstBytes> body = pieces();
    body.front() = body.front().subspan(kHeadSize);
    std::uint64_t bodyEnd = kHeadSize;
    for (const ConstBytes& piece : body) bodyEnd += piece.size();
    const std::uint64_t sum = mix(checksumOfPieces(body), number_);
    const std::vector<std::uint8_t> head = frame(kMark, number_, bodyEnd, sum);
    std::copy(head.begin(), head.end(), bytes_.begin());
    return bytes_;
}

std::vector<ConstBytes> Writer::pieces() const {
    std::vector<ConstBytes> pieces;
    std::size_t from = 0;
    for (const auto& [at, encoded] : apart_) {
        pieces.emplace_back(bytes_.data() + from, at - from);
        pieces.push_back(encoded);
        from = at;
    }
    pieces.emplace_back(bytes_.data() + from, bytes_.size() - from);
    return pieces;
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

// A body that checks out against the head or the completion mark is whole, whatever happened to
// the other (a changed byte in either spoils only that one, a cut only the mark). A head and a
// mark that agree over a body that does not check out can only be a journal damaged after it was
// wholly written; a head without the mark of its number, a journal torn while it was written. The
// save's wipe zeroes the first eight bytes of the head: the rest of it still checks out. Only
// where nothing of a framed layout is there is an earlier layout believed, and whatever else is
// there is not taken for a torn journal.
Inspection inspect(ConstBytes journal) {
    Inspection result;
    const std::optional<Frame> head = headOf(journal);
    const std::optional<Frame> done = completionOf(journal);
    if (!marked(journal.data(), journal.size())) {
        // Wiped by the save (the rest of the head holds), by the start (head and mark zeroed), or
        // never written; a first sector zeroed leaves the mark.
        if (head || !done) return result;
        return inspectFramed(journal, head, done);
    }
    if (head || done) return inspectFramed(journal, head, done);
    for (const Framing& framing : kFramings)
        if (startsWith(journal.data(), journal.size(), framing.head)) {
            result.state = Inspection::State::Torn;  // cut inside its head
            return result;
        }
    if (startsWith(journal.data(), journal.size(), kMarkFirst)) return inspectEarlier(journal, 1);
    if (startsWith(journal.data(), journal.size(), kMarkSecond)) return inspectEarlier(journal, 2);
    return damaged(journal, std::nullopt);
}

void forEachExtent(const Entry& entry, const std::function<void(std::uint64_t offset, ConstBytes oldBytes)>& visit) {
    Cursor in(entry.extents, 0, entry.extents.size());
    readExtents(in, entry.layout, entry.extentCount, visit);
}

// The fingerprint of what `content` holds where the save's new bytes go (see Writer).
std::uint64_t fingerprintOf(const Entry& entry, const std::vector<std::uint8_t>& content) {
    Fingerprint print;
    const auto add = [&](std::uint64_t from, std::uint64_t to) {
        to = std::min<std::uint64_t>(to, content.size());
        if (from < to) print.add(ConstBytes(content.data() + from, static_cast<std::size_t>(to - from)));
    };
    forEachExtent(entry, [&](std::uint64_t offset, ConstBytes old) {
        if (offset < entry.wholeFrom) add(offset, std::min(offset + old.size(), entry.wholeFrom));
    });
    add(entry.wholeFrom, entry.finalLength);
    return print.value();
}

}  // namespace core::journal
