// Prints what a screen reader on Windows sees of one running program: every object of the accessible trees of its
// top-level windows as a line of JSON, read through the system's accessibility interface (MSAA). The lines carry the
// fields, role names and states that tests/e2e/accessible_tree.py prints from AT-SPI, so that one scenario reads
// either.
// clang-format off
#include <windows.h>
#include <oleacc.h>
// clang-format on

#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string Utf8(const std::wstring& text) {
    if (text.empty()) {
        return {};
    }
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::string JsonString(const std::wstring& text) {
    std::string out = "\"";
    for (const char c : Utf8(text)) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\u%04x", static_cast<unsigned>(c));
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Text boxes end their lines with CR LF; AT-SPI reports LF alone.
std::wstring WithPlainLineEnds(std::wstring text) {
    std::wstring out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!(text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')) {
            out += text[i];
        }
    }
    return out;
}

// The name AT-SPI gives the same role.
std::wstring RoleName(long role, bool isProtected, int depth) {
    switch (role) {
    case ROLE_SYSTEM_CLIENT:
        // A top-level window's client area, where it speaks for its window.
        if (depth == 1) {
            return L"frame";
        }
        break;
    case ROLE_SYSTEM_WINDOW:
        return L"frame";
    case ROLE_SYSTEM_DIALOG:
        return L"dialog";
    case ROLE_SYSTEM_STATICTEXT:
        return L"label";
    case ROLE_SYSTEM_TEXT:
        return isProtected ? L"password text" : L"text";
    case ROLE_SYSTEM_GROUPING:
        return L"panel";
    case ROLE_SYSTEM_COMBOBOX:
        return L"combo box";
    case ROLE_SYSTEM_GRAPHIC:
        return L"image";
    case ROLE_SYSTEM_PUSHBUTTON:
        return L"push button";
    default:
        break;
    }
    wchar_t text[128] = {};
    GetRoleTextW(static_cast<DWORD>(role), text, 128);
    return text;
}

// One text property of an object: `read` is one of its get_acc... methods.
template <typename TRead> std::wstring ReadText(IAccessible* object, TRead read, const VARIANT& id) {
    BSTR text = nullptr;
    const HRESULT result = (object->*read)(id, &text);
    std::wstring out;
    if (SUCCEEDED(result) && text != nullptr) {
        out.assign(text, SysStringLen(text));
    }
    SysFreeString(text);
    return out;
}

// One object, or one simple element of it, printed at `depth`.
void PrintNode(IAccessible* object, long child, int depth, const std::wstring& fallbackName) {
    VARIANT id{};
    id.vt = VT_I4;
    id.lVal = child;
    std::wstring name = ReadText(object, &IAccessible::get_accName, id);
    if (name.empty()) {
        name = fallbackName;
    }
    const std::wstring description = ReadText(object, &IAccessible::get_accDescription, id);
    const std::wstring value = ReadText(object, &IAccessible::get_accValue, id);
    VARIANT role{};
    VARIANT state{};
    object->get_accRole(id, &role);
    object->get_accState(id, &state);
    const long roleId = role.vt == VT_I4 ? role.lVal : 0;
    const long flags = state.vt == VT_I4 ? state.lVal : 0;
    VariantClear(&role);
    VariantClear(&state);

    std::string states;
    const auto addState = [&states](const char* stateName) {
        states += std::string(states.empty() ? "" : ", ") + "\"" + stateName + "\"";
    };
    if ((flags & STATE_SYSTEM_FOCUSABLE) != 0) {
        addState("focusable");
    }
    if ((flags & STATE_SYSTEM_FOCUSED) != 0) {
        addState("focused");
    }
    if ((flags & (STATE_SYSTEM_INVISIBLE | STATE_SYSTEM_OFFSCREEN)) == 0) {
        addState("showing");
    }
    if (roleId == ROLE_SYSTEM_TEXT && (flags & STATE_SYSTEM_READONLY) == 0) {
        addState("editable");
    }
    if ((flags & STATE_SYSTEM_INVISIBLE) == 0) {
        addState("visible");
    }
    const bool isProtected = (flags & STATE_SYSTEM_PROTECTED) != 0;
    // A text box's value is its text; a password box keeps its own.
    const std::string textField =
        roleId == ROLE_SYSTEM_TEXT && !isProtected ? JsonString(WithPlainLineEnds(value)) : "null";
    std::printf("{\"depth\": %d, \"role\": %s, \"name\": %s, \"description\": %s, \"text\": %s, \"value\": %s, "
                "\"states\": [%s]}\n",
                depth, JsonString(RoleName(roleId, isProtected, depth)).c_str(), JsonString(name).c_str(),
                JsonString(description).c_str(), textField.c_str(), JsonString(WithPlainLineEnds(value)).c_str(),
                states.c_str());
}

void PrintChildren(IAccessible* object, int depth) {
    long count = 0;
    if (FAILED(object->get_accChildCount(&count))) {
        return;
    }
    for (long i = 1; i <= count; ++i) {
        VARIANT id{};
        id.vt = VT_I4;
        id.lVal = i;
        IDispatch* dispatch = nullptr;
        IAccessible* child = nullptr;
        if (object->get_accChild(id, &dispatch) == S_OK && dispatch != nullptr &&
            SUCCEEDED(dispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&child)))) {
            PrintNode(child, CHILDID_SELF, depth, {});
            PrintChildren(child, depth + 1);
            child->Release();
        } else {
            PrintNode(object, i, depth, {});
        }
        if (dispatch != nullptr) {
            dispatch->Release();
        }
    }
}

// Whether the object tells its own role.
bool Answers(IAccessible* object) {
    VARIANT id{};
    id.vt = VT_I4;
    id.lVal = CHILDID_SELF;
    VARIANT role{};
    const bool answered = object->get_accRole(id, &role) == S_OK && role.vt == VT_I4;
    VariantClear(&role);
    return answered;
}

struct TSearch {
    std::wstring Program; // the file name of the program, lower case, without ".exe"
    std::vector<HWND> Windows;
};

std::wstring ProgramOf(HWND window) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
    if (handle == nullptr) {
        return {};
    }
    wchar_t path[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    const BOOL found = QueryFullProcessImageNameW(handle, 0, path, &size);
    CloseHandle(handle);
    if (!found) {
        return {};
    }
    std::wstring file(path, size);
    file = file.substr(file.find_last_of(L"\\/") + 1);
    if (file.size() > 4 && _wcsicmp(file.c_str() + file.size() - 4, L".exe") == 0) {
        file.resize(file.size() - 4);
    }
    CharLowerW(file.data());
    return file;
}

BOOL CALLBACK CollectWindow(HWND window, LPARAM search) {
    auto* wanted = reinterpret_cast<TSearch*>(search);
    if (IsWindowVisible(window) && ProgramOf(window) == wanted->Program) {
        wanted->Windows.push_back(window);
    }
    return TRUE;
}

// The program's shown top-level windows; it may still be starting, so they are looked for up to `seconds`.
std::vector<HWND> FindWindows(const std::wstring& program, int seconds) {
    TSearch search{program, {}};
    for (int tries = 0; tries < seconds * 5; ++tries) {
        EnumWindows(CollectWindow, reinterpret_cast<LPARAM>(&search));
        if (!search.Windows.empty()) {
            break;
        }
        Sleep(200);
    }
    return search.Windows;
}

std::wstring WindowText(HWND window) {
    wchar_t text[512] = {};
    GetWindowTextW(window, text, 512);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: accessible_tree.exe PROGRAM-NAME\n");
        return 2;
    }
    // Program names are plain ASCII.
    const std::string given = argv[1];
    std::wstring program(given.begin(), given.end());
    CharLowerW(program.data());
    const std::vector<HWND> windows = FindWindows(program, 10);
    if (windows.empty()) {
        std::fprintf(stderr, "no shown window of a program named %s\n", Utf8(program).c_str());
        return 1;
    }
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    std::printf("{\"depth\": 0, \"role\": \"application\", \"name\": %s, \"description\": \"\", \"text\": null, "
                "\"value\": \"\", \"states\": []}\n",
                JsonString(program).c_str());
    int failures = 0;
    for (HWND window : windows) {
        IAccessible* frame = nullptr;
        IAccessible* client = nullptr;
        AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_WINDOW), __uuidof(IAccessible),
                                   reinterpret_cast<void**>(&frame));
        if (FAILED(AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                              reinterpret_cast<void**>(&client)))) {
            std::fprintf(stderr, "no accessible object for the window \"%s\"\n", Utf8(WindowText(window)).c_str());
            ++failures;
        } else {
            // The window's own object tells its role and caption, and its client area holds the controls. Where the
            // system's window object does not tell its role (Wine's is a stub), the client area speaks for the window.
            PrintNode(frame != nullptr && Answers(frame) ? frame : client, CHILDID_SELF, 1, WindowText(window));
            PrintChildren(client, 2);
        }
        if (frame != nullptr) {
            frame->Release();
        }
        if (client != nullptr) {
            client->Release();
        }
    }
    std::fflush(stdout);
    CoUninitialize();
    return failures == 0 ? 0 : 1;
}
