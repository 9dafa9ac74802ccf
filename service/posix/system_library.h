// A shared library of the system, opened at run time rather than linked, with its functions looked up by name.
#pragma once

#include <string>

// Opens a library by its soname (dlopen, resolved at once, its names kept to itself). A library whose functions were
// all found is meant to stay open for the rest of the program: nothing here closes it but Close.
class TSystemLibrary {
public:
    explicit TSystemLibrary(const char* soname);
    TSystemLibrary(const TSystemLibrary&) = delete;
    TSystemLibrary& operator=(const TSystemLibrary&) = delete;

    bool Opened() const;

    // Why the library could not be opened, or the first function it lacked; empty while all is well.
    const std::string& Error() const;

    // Looks a function up by name; false when the library lacks it (the first such name goes to Error).
    template <typename TFunction> bool Resolve(const char* name, TFunction& function) {
        function = reinterpret_cast<TFunction>(Symbol(name));
        return function != nullptr;
    }

    // Lets the library go: after a lookup failed, none of its functions is to be called.
    void Close();

private:
    void* Symbol(const char* name);

    std::string soname_;
    void* handle_ = nullptr;
    std::string error_;
};
