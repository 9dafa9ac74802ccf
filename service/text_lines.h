// A list of UTF-16 lines held in one buffer: the trade log of a signal record and of the window that shows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// An ordered list of UTF-16 lines that never changes once made, held as one text with the end of every line in it.
// A reply of a few megabytes can hold millions of short or empty lines; a string object for each would cost tens of
// bytes a line, this costs four. Copies share the lines, so the record that reads them and the window that shows
// them hold one list between them.
//
// It has the reading side of a standard container (size, empty, indexing, begin and end, a line being a
// std::u16string_view into the list), so that it serves where a list of strings would.
class TTextLines {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = std::u16string_view;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = std::u16string_view;

        const_iterator() = default;
        const_iterator(const TTextLines* lines, std::size_t index) : lines_(lines), index_(index) {}

        std::u16string_view operator*() const { return (*lines_)[index_]; }
        std::u16string_view operator[](difference_type offset) const { return *(*this + offset); }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator before = *this;
            ++index_;
            return before;
        }
        const_iterator& operator--() {
            --index_;
            return *this;
        }
        const_iterator operator--(int) {
            const_iterator before = *this;
            --index_;
            return before;
        }
        const_iterator& operator+=(difference_type offset) {
            index_ = static_cast<std::size_t>(static_cast<difference_type>(index_) + offset);
            return *this;
        }
        const_iterator& operator-=(difference_type offset) { return *this += -offset; }
        friend const_iterator operator+(const_iterator it, difference_type offset) { return it += offset; }
        friend const_iterator operator+(difference_type offset, const_iterator it) { return it += offset; }
        friend const_iterator operator-(const_iterator it, difference_type offset) { return it -= offset; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.index_ == b.index_; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.index_ <=> b.index_; }

    private:
        const TTextLines* lines_ = nullptr;
        std::size_t index_ = 0;
    };
    using iterator = const_iterator;
    using value_type = std::u16string_view;
    using size_type = std::size_t;

    class TBuilder;

    // The empty list.
    TTextLines() = default;
    TTextLines(std::initializer_list<std::u16string_view> lines);
    explicit TTextLines(const std::vector<std::u16string>& lines);

    // The number of lines.
    std::size_t size() const;
    bool empty() const;
    // The line at `index`, which must be below size(); valid while a copy of this list lives.
    std::u16string_view operator[](std::size_t index) const;
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    // The bytes the lines take in memory, shared by every copy.
    std::size_t MemorySize() const;

    friend bool operator==(const TTextLines& a, const TTextLines& b);

private:
    struct TData {
        std::u16string Text;
        // Where each line ends in Text; a line starts where the one before it ends.
        std::vector<std::uint32_t> Ends;
    };

    explicit TTextLines(std::shared_ptr<const TData> data) : data_(std::move(data)) {}

    std::shared_ptr<const TData> data_;
};

// Makes a TTextLines line by line. Told beforehand how many lines and code units will come, it allocates once and
// exactly, so that a long list never stands in memory twice over while it grows. More than that may still be
// added, at the cost of growing.
class TTextLines::TBuilder {
public:
    TBuilder(std::size_t lines, std::size_t units);

    // Adds a line. Throws std::length_error past four billion code units in all, far beyond any reply.
    void Add(std::u16string_view line);

    // The list made; the builder is left empty.
    TTextLines Finish();

private:
    void MakeRoomFor(std::size_t units) const;
    void EndLine();

    std::shared_ptr<TData> data_;
};
