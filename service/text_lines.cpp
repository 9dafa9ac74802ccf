// A list of UTF-16 lines held in one buffer: the trade log of a signal record and of the window that shows it.
#include "service/text_lines.h"

#include <limits>
#include <stdexcept>

namespace {

// Line ends are stored in 32 bits.
constexpr std::size_t kMostUnits = std::numeric_limits<std::uint32_t>::max();

} // namespace

TTextLines::TTextLines(std::initializer_list<std::u16string_view> lines) {
    std::size_t units = 0;
    for (const std::u16string_view line : lines) {
        units += line.size();
    }
    TBuilder builder(lines.size(), units);
    for (const std::u16string_view line : lines) {
        builder.Add(line);
    }
    *this = builder.Finish();
}

TTextLines::TTextLines(const std::vector<std::u16string>& lines) {
    std::size_t units = 0;
    for (const std::u16string& line : lines) {
        units += line.size();
    }
    TBuilder builder(lines.size(), units);
    for (const std::u16string& line : lines) {
        builder.Add(line);
    }
    *this = builder.Finish();
}

std::size_t TTextLines::size() const {
    return data_ ? data_->Ends.size() : 0;
}

bool TTextLines::empty() const {
    return size() == 0;
}

std::u16string_view TTextLines::operator[](std::size_t index) const {
    const std::size_t start = index == 0 ? 0 : data_->Ends[index - 1];
    return std::u16string_view(data_->Text).substr(start, data_->Ends[index] - start);
}

std::size_t TTextLines::MemorySize() const {
    if (!data_) {
        return 0;
    }
    return sizeof(TData) + data_->Text.capacity() * sizeof(char16_t) + data_->Ends.capacity() * sizeof(std::uint32_t);
}

bool operator==(const TTextLines& a, const TTextLines& b) {
    // An empty list may have no data at all.
    if (a.empty() || b.empty()) {
        return a.empty() == b.empty();
    }
    // The same lines are the same text cut at the same places.
    return a.data_->Text == b.data_->Text && a.data_->Ends == b.data_->Ends;
}

TTextLines::TBuilder::TBuilder(std::size_t lines, std::size_t units) : data_(std::make_shared<TData>()) {
    data_->Text.reserve(units);
    data_->Ends.reserve(lines);
}

void TTextLines::TBuilder::Add(std::u16string_view line) {
    MakeRoomFor(line.size());
    data_->Text.append(line);
    EndLine();
}

TTextLines TTextLines::TBuilder::Finish() {
    TTextLines lines(std::move(data_));
    data_ = std::make_shared<TData>();
    return lines;
}

void TTextLines::TBuilder::MakeRoomFor(std::size_t units) const {
    if (units > kMostUnits - data_->Text.size()) {
        throw std::length_error("TTextLines holds at most 2^32 - 1 code units");
    }
}

void TTextLines::TBuilder::EndLine() {
    data_->Ends.push_back(static_cast<std::uint32_t>(data_->Text.size()));
}
