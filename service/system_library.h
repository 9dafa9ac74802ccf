// A shared library of the system, opened at run time rather than linked, with its functions looked up by name.
#pragma once

#include <string>
#include <tuple>

// Opens a library of the system by name. On Linux the name is a soname (dlopen, resolved at once, its names kept to
// itself). On Windows it is a DLL of the system folder, loaded by its full path there: never one found beside the
// program or in the current folder, where a downloaded file could stand in for it. A library whose functions were
// all found is meant to stay open for the rest of the program: nothing here closes it but Close.
class TSystemLibrary {
public:
    explicit TSystemLibrary(const char* name);
    TSystemLibrary(const TSystemLibrary&) = delete;
    TSystemLibrary& operator=(const TSystemLibrary&) = delete;

    bool Opened() const;

    // Why the library could not be opened, or the first function it lacked; empty while all is well.
    const std::string& Error() const;

    // Looks a function up by name; false when the library lacks it (the first such name goes to Error). The
    // function's type comes from the caller's declaration of it, so its calling convention is the system header's.
    template <typename TFunction> bool Resolve(const char* name, TFunction& function) {
        function = reinterpret_cast<TFunction>(Symbol(name));
        return function != nullptr;
    }

    // Lets the library go: after a lookup failed, none of its functions is to be called.
    void Close();

private:
    void* Symbol(const char* name);

    std::string name_;
    void* handle_ = nullptr;
    std::string error_;
};

// One function asked of a library: its exported name and the member of a table of functions its address goes to. The
// member is typed by the system header's declaration (decltype(&function)), so its calling convention is the header's.
template <typename TFunctions, typename TFunction> struct TLibraryFunction {
    const char* Name;
    TFunction TFunctions::*Member;
};

// Spelled out for compilers that deduce no aggregate's arguments.
template <typename TFunctions, typename TFunction>
TLibraryFunction(const char*, TFunction TFunctions::*) -> TLibraryFunction<TFunctions, TFunction>;

// Looks up every function of `table` in `library` and stores it in `functions`; false when one is missing. Every
// lookup runs, so that the first function missing is the one Error names.
template <typename TFunctions, typename... TFunction>
bool ResolveAll(TSystemLibrary& library, TFunctions& functions,
                const std::tuple<TLibraryFunction<TFunctions, TFunction>...>& table) {
    return std::apply(
        [&](const auto&... entry) {
            return (... & static_cast<int>(library.Resolve(entry.Name, functions.*(entry.Member)))) != 0;
        },
        table);
}

// The functions of one system library, loaded at the first call of Get and kept for the rest of the program, so that
// a library first needed late (the HTTP client at the first query, the sound at the first alert) costs nothing at
// start-up. TFunctions names its library (static const char* kLibraryName) and lists its functions
// (static constexpr auto Table(), a std::tuple of TLibraryFunction: one name and one member each).
template <typename TFunctions> class TLoadedLibrary {
public:
    // The functions, or nullptr when the library or one of its functions is missing (LoadError says which).
    static const TFunctions* Get() { return Loaded().Complete ? &Loaded().Functions : nullptr; }

    static const std::string& LoadError() { return Loaded().Error; }

private:
    struct TLoaded {
        TFunctions Functions;
        bool Complete = false;
        std::string Error;
    };

    static TLoaded Load() {
        TLoaded loaded;
        TSystemLibrary library(TFunctions::kLibraryName);
        loaded.Complete = library.Opened() && ResolveAll(library, loaded.Functions, TFunctions::Table());
        if (!loaded.Complete) {
            loaded.Error = library.Error();
            library.Close();
        }
        return loaded;
    }

    static const TLoaded& Loaded() {
        // A function-local static is initialised exactly once, even when threads race for it.
        static const TLoaded loaded = Load();
        return loaded;
    }
};
