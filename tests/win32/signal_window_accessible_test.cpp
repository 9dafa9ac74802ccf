// What screen readers learn of the signal window as the flow changes it: a WinEvent for every change, whose object
// answers with the new state, and questions answered without a copy of the trade log.
#include "win32/com_apartment.h"
#include "win32/picture_loader.h"
#include "win32/signal_child_controls.h"
#include "win32/signal_window.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <new>
#include <oleacc.h>
#include <string>
#include <vector>

namespace {

// The largest block that operator new handed out while `Watching` is set.
bool Watching = false;
std::size_t LargestBlock = 0;

} // namespace

// Every block of the test program comes from here, so that a test sees how much one question asked for at once.
void* operator new(std::size_t size) {
    if (Watching && size > LargestBlock) {
        LargestBlock = size;
    }
    if (void* block = std::malloc(size == 0 ? 1 : size)) {
        return block;
    }
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

namespace {

// The events one WinEvent hook, out of context, received from this process.
struct TWinEvent {
    DWORD Event;
    HWND Window;
    LONG Object;
    LONG Child;
};
std::vector<TWinEvent> Received;

void CALLBACK RecordEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD) {
    Received.push_back({event, window, object, child});
}

// The object an event tells of, as a screen reader gets it, and the child it is about.
struct TEventObject {
    IAccessible* Object = nullptr;
    VARIANT Child{};

    ~TEventObject() {
        if (Object != nullptr) {
            Object->Release();
        }
    }

    template <typename TRead> std::wstring Read(TRead read) const {
        BSTR text = nullptr;
        std::wstring out;
        if (SUCCEEDED((Object->*read)(Child, &text)) && text != nullptr) {
            out.assign(text, SysStringLen(text));
        }
        SysFreeString(text);
        return out;
    }
    LONG State() const {
        VARIANT state{};
        Object->get_accState(Child, &state);
        return state.vt == VT_I4 ? state.lVal : 0;
    }
};

std::wstring Lines(int count, const wchar_t* line) {
    std::wstring text;
    for (int i = 0; i < count; ++i) {
        text += (i == 0 ? L"" : L"\r\n") + std::wstring(line);
    }
    return text;
}

class SignalWindowAccessibleTest : public testing::Test {
protected:
    void SetUp() override {
        window_ = FindWindowW(L"VarnoliteSignalWindow", nullptr);
        ASSERT_NE(window_, nullptr);
        Received.clear();
        hook_ = SetWinEventHook(EVENT_OBJECT_SHOW, EVENT_OBJECT_VALUECHANGE, nullptr, &RecordEvent,
                                GetCurrentProcessId(), 0, WINEVENT_OUTOFCONTEXT);
        ASSERT_NE(hook_, nullptr);
    }
    void TearDown() override { UnhookWinEvent(hook_); }

    // Waits, handling messages, for `event` about the client area of this window or of one of its child windows (the
    // system tells of their frames and scroll bars too); false after two seconds without it.
    bool AwaitEvent(DWORD event, TWinEvent& found) {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < 2000) {
            MSG message;
            while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
                DispatchMessageW(&message);
            }
            for (const TWinEvent& received : Received) {
                const bool ours = received.Window == window_ || GetParent(received.Window) == window_;
                if (received.Event == event && received.Object == OBJID_CLIENT && ours) {
                    found = received;
                    Received.erase(Received.begin() + (&received - Received.data()));
                    return true;
                }
            }
            MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
        return false;
    }

    // The object of `event`, resolved as a screen reader does it.
    void ExpectEventObject(DWORD event, TEventObject& object) {
        TWinEvent found{};
        ASSERT_TRUE(AwaitEvent(event, found)) << "no event " << std::hex << event;
        ASSERT_EQ(AccessibleObjectFromEvent(found.Window, static_cast<DWORD>(found.Object),
                                            static_cast<DWORD>(found.Child), &object.Object, &object.Child),
                  S_OK);
    }

    const TComApartment apartment_;
    const TPictureLoader pictures_;
    TWin32SignalWindow signalWindow_{pictures_, [](std::string, bool) { return std::string(); }};
    HWND window_ = nullptr;
    HWINEVENTHOOK hook_ = nullptr;
};

TEST_F(SignalWindowAccessibleTest, a_new_label_text_changes_its_description) {
    signalWindow_.SetText(TSignalControl::Label_Signal, u"BUY");
    TEventObject signal;
    ASSERT_NO_FATAL_FAILURE(ExpectEventObject(EVENT_OBJECT_DESCRIPTIONCHANGE, signal));
    EXPECT_EQ(signal.Read(&IAccessible::get_accName), L"Signal");
    EXPECT_NE(signal.Read(&IAccessible::get_accDescription).find(L"BUY"), std::wstring::npos);
}

TEST_F(SignalWindowAccessibleTest, a_painted_control_shown_and_hidden) {
    signalWindow_.ShowControl(TSignalControl::Image_Criteria2_true, true);
    TEventObject shown;
    ASSERT_NO_FATAL_FAILURE(ExpectEventObject(EVENT_OBJECT_SHOW, shown));
    EXPECT_EQ(shown.Read(&IAccessible::get_accName), L"Criterion 2 met");
    EXPECT_EQ(shown.State() & STATE_SYSTEM_INVISIBLE, 0);

    signalWindow_.ShowControl(TSignalControl::Image_Criteria2_true, false);
    TEventObject hidden;
    ASSERT_NO_FATAL_FAILURE(ExpectEventObject(EVENT_OBJECT_HIDE, hidden));
    EXPECT_EQ(hidden.Read(&IAccessible::get_accName), L"Criterion 2 met");
    EXPECT_NE(hidden.State() & STATE_SYSTEM_INVISIBLE, 0);
}

// The notice's panel shows its message with it.
TEST_F(SignalWindowAccessibleTest, a_panel_shown_shows_what_lies_in_it) {
    signalWindow_.ShowControl(TSignalControl::Panel1, true);
    // The names of the objects shown, in the order they were told of.
    std::wstring names;
    for (int i = 0; i < 2; ++i) {
        TEventObject shown;
        ASSERT_NO_FATAL_FAILURE(ExpectEventObject(EVENT_OBJECT_SHOW, shown));
        const std::wstring name = shown.Read(&IAccessible::get_accName);
        names += (i == 0 ? L"" : L", ") + name;
        EXPECT_EQ(shown.State() & STATE_SYSTEM_INVISIBLE, 0) << "not shown: " << std::string(name.begin(), name.end());
    }
    EXPECT_EQ(names, L"Notice, Notice message");
}

TEST_F(SignalWindowAccessibleTest, new_trade_log_lines_change_its_value) {
    signalWindow_.SetLines(TSignalControl::Memo_trade_log, TTextLines{u"first", u"second"});
    TEventObject log;
    ASSERT_NO_FATAL_FAILURE(ExpectEventObject(EVENT_OBJECT_VALUECHANGE, log));
    EXPECT_EQ(log.Read(&IAccessible::get_accName), L"Trade log");
    EXPECT_EQ(log.Read(&IAccessible::get_accValue), L"first\r\nsecond");
}

TEST_F(SignalWindowAccessibleTest, a_new_caption_changes_the_name_of_the_window) {
    signalWindow_.SetText(TSignalControl::Window, u"Varnolite - updating ...");
    TEventObject client;
    ASSERT_NO_FATAL_FAILURE(ExpectEventObject(EVENT_OBJECT_NAMECHANGE, client));
    EXPECT_EQ(client.Read(&IAccessible::get_accName), L"Varnolite - updating ...");
}

// The user takes the next pair with the keyboard on the closed list. (The window's handler of a new pair then waits
// two seconds, as it always does.)
TEST_F(SignalWindowAccessibleTest, another_pair_chosen_changes_the_value_of_the_list) {
    HWND list = GetDlgItem(window_, TSignalChildControls::kPairSelectorId);
    ASSERT_NE(list, nullptr);
    SendMessageW(list, WM_KEYDOWN, VK_DOWN, 0);
    TEventObject pair;
    ASSERT_NO_FATAL_FAILURE(ExpectEventObject(EVENT_OBJECT_VALUECHANGE, pair));
    EXPECT_EQ(pair.Read(&IAccessible::get_accName), L"Currency pair");
    EXPECT_EQ(pair.Read(&IAccessible::get_accValue), L"Eur/Jpy");
}

// A reply of megabytes fills the trade log; a screen reader's questions about the window cost no copy of it, and its
// value is written once, straight into the answer.
TEST_F(SignalWindowAccessibleTest, questions_copy_no_trade_log) {
    const std::wstring text = Lines(100000, L"2026.12.18 07:00 BUY EURUSD 1.0842");
    std::vector<std::u16string> lines(100000, u"2026.12.18 07:00 BUY EURUSD 1.0842");
    signalWindow_.SetLines(TSignalControl::Memo_trade_log, TTextLines(lines));
    // The trade log is the first child window, and an object of its own.
    TEventObject log;
    log.Child.vt = VT_I4;
    log.Child.lVal = CHILDID_SELF;
    ASSERT_EQ(AccessibleObjectFromWindow(GetWindow(window_, GW_CHILD), static_cast<DWORD>(OBJID_CLIENT),
                                         __uuidof(IAccessible), reinterpret_cast<void**>(&log.Object)),
              S_OK);
    ASSERT_EQ(log.Read(&IAccessible::get_accName), L"Trade log");
    IAccessible* client = nullptr;
    ASSERT_EQ(AccessibleObjectFromWindow(window_, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                         reinterpret_cast<void**>(&client)),
              S_OK);
    constexpr std::size_t kSmallBlock = 64 * 1024;

    LargestBlock = 0;
    Watching = true;
    long count = 0;
    client->get_accChildCount(&count);
    for (long child = 0; child <= count; ++child) {
        VARIANT id{};
        id.vt = VT_I4;
        id.lVal = child;
        BSTR name = nullptr;
        VARIANT role{};
        client->get_accName(id, &name);
        client->get_accRole(id, &role);
        SysFreeString(name);
    }
    BSTR value = nullptr;
    log.Object->get_accValue(log.Child, &value);
    Watching = false;
    client->Release();
    const std::wstring valueText = value != nullptr ? std::wstring(value, SysStringLen(value)) : std::wstring();
    SysFreeString(value);

    EXPECT_GT(count, 10);
    EXPECT_LT(LargestBlock, kSmallBlock);
    EXPECT_TRUE(valueText == text) << "a value of " << valueText.size() << " units";
}

} // namespace
