/*
 * Reads the accessible objects inside a window into a flat list and turns nodes into text for
 * messages. ReadAccessibleTree fetches the window's client object and hands it to Collect, which
 * reads plain items itself and passes child objects to CollectWindow. That function finds the
 * child's own window, reads its client object and calls Collect again, so the list comes out depth
 * first, parents before their contents. One problem string is shared by the whole walk: a failure
 * in one branch is noted there while its siblings are still read, and a later failure replaces an
 * earlier one.
 */
#include "tests/accessibility/AccessibleTree.h"

#include <oleacc.h>

#include <cstdio>

#include "common/ComReference.h"
#include "tests/driver/FileSystem.h"

namespace {

// A text received from an object, freed once.
class CReceivedText {
public:
    CReceivedText() = default;
    ~CReceivedText() { SysFreeString(m_text); }
    CReceivedText(const CReceivedText&) = delete;
    CReceivedText& operator=(const CReceivedText&) = delete;

    // For one call per object: a second would overwrite the pointer and leak the first text.
    BSTR* Receive() { return &m_text; }
    // Takes the length from the BSTR, so embedded null characters survive; a null BSTR gives an
    // empty text.
    std::wstring Text() const { return m_text ? std::wstring(m_text, SysStringLen(m_text)) : std::wstring(); }

private:
    BSTR m_text = nullptr;
};

// A VARIANT received from an object, cleared once.
class CReceivedVariant {
public:
    // Makes the value VT_EMPTY, so that the destructor can clear it even if no call ever filled
    // it.
    CReceivedVariant() { VariantInit(&m_value); }
    ~CReceivedVariant() { VariantClear(&m_value); }
    CReceivedVariant(const CReceivedVariant&) = delete;
    CReceivedVariant& operator=(const CReceivedVariant&) = delete;

    VARIANT* Receive() { return &m_value; }
    const VARIANT& Value() const { return m_value; }

private:
    VARIANT m_value;
};

std::wstring Failure(const wchar_t* call, HRESULT result)
{
    wchar_t text[80];
    swprintf(text, 80, L"%ls failed: 0x%08lX", call, static_cast<unsigned long>(result));
    return text;
}

// Asks the object about itself (CHILDID_SELF) or about one of its numbered items. A failed call
// doesn't end the reading: the other properties are still fetched, and node.problem keeps the
// first failure only.
AccessibleNode Read(IAccessible& object, HWND window, long child)
{
    AccessibleNode node;
    node.window = window;
    node.child = child;
    VARIANT id{};
    id.vt = VT_I4;
    id.lVal = child;

    CReceivedText name;
    HRESULT result = object.get_accName(id, name.Receive());
    node.name = name.Text();
    if (FAILED(result))
        node.problem = Failure(L"get_accName", result);

    CReceivedVariant role;
    result = object.get_accRole(id, role.Receive());
    if (SUCCEEDED(result) && role.Value().vt == VT_I4)
        node.role = role.Value().lVal;
    else if (node.problem.empty())
        node.problem = Failure(L"get_accRole", result);

    CReceivedVariant state;
    result = object.get_accState(id, state.Receive());
    // A state of another type leaves node.state at 0, which callers take as visible.
    if (SUCCEEDED(result) && state.Value().vt == VT_I4)
        node.state = state.Value().lVal;
    else if (node.problem.empty())
        node.problem = Failure(L"get_accState", result);

    // Most objects have no value and answer so in one way or another.
    CReceivedText value;
    if (SUCCEEDED(object.get_accValue(id, value.Receive())))
        node.value = value.Text();
    return node;
}

// Declared ahead because Collect and CollectWindow call each other.
void Collect(IAccessible& object, HWND window, std::vector<AccessibleNode>& nodes, std::wstring& problem);

// A child that the object lists as an object of its own: a child window's object, whose client
// object stands for what that window's program shows.
void CollectWindow(IDispatch& child, HWND parent, std::vector<AccessibleNode>& nodes, std::wstring& problem)
{
    CComReference<IAccessible> childObject;
    if (FAILED(child.QueryInterface(IID_PPV_ARGS(childObject.Receive())))) {
        problem = L"a child is no accessible object";
        return;
    }
    HWND window = nullptr;
    // A child naming the parent's window is refused, as reading that window's client object again
    // could lead back to the same child without end.
    if (FAILED(WindowFromAccessibleObject(childObject.Get(), &window)) || !window || window == parent) {
        problem = L"a child of a window's object names no window of its own";
        return;
    }
    CComReference<IAccessible> client;
    const HRESULT result = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_PPV_ARGS(client.Receive()));
    if (FAILED(result)) {
        problem = Failure(L"AccessibleObjectFromWindow", result);
        return;
    }
    AccessibleNode node = Read(*client.Get(), window, CHILDID_SELF);
    // Returning before Collect leaves out the whole subtree, not just this node.
    if (node.state & STATE_SYSTEM_INVISIBLE)
        return;
    nodes.push_back(node);
    Collect(*client.Get(), window, nodes, problem);
}

void Collect(IAccessible& object, HWND window, std::vector<AccessibleNode>& nodes, std::wstring& problem)
{
    long count = 0;
    HRESULT result = object.get_accChildCount(&count);
    if (FAILED(result)) {
        problem = Failure(L"get_accChildCount", result);
        return;
    }
    if (count <= 0)
        return;
    std::vector<VARIANT> children(static_cast<size_t>(count));
    long obtained = 0;
    // May succeed with fewer children than asked for, so the loop below runs to obtained, not
    // count.
    result = AccessibleChildren(&object, 0, count, children.data(), &obtained);
    if (FAILED(result)) {
        problem = Failure(L"AccessibleChildren", result);
        return;
    }
    for (long i = 0; i < obtained; ++i) {
        VARIANT& child = children[static_cast<size_t>(i)];
        // A number is an item without an object of its own; the parent object answers for it.
        if (child.vt == VT_I4) {
            AccessibleNode node = Read(object, window, child.lVal);
            if (!(node.state & STATE_SYSTEM_INVISIBLE))
                nodes.push_back(node);
        } else if (child.vt == VT_DISPATCH && child.pdispVal) {
            CollectWindow(*child.pdispVal, window, nodes, problem);
        }
        // Releases the reference that AccessibleChildren handed over. It comes last because
        // CollectWindow only borrows the child.
        VariantClear(&child);
    }
}

} // namespace

std::vector<AccessibleNode> ReadAccessibleTree(HWND window, std::wstring& problem)
{
    std::vector<AccessibleNode> nodes;
    CComReference<IAccessible> client;
    const HRESULT result = AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), IID_PPV_ARGS(client.Receive()));
    if (FAILED(result)) {
        problem = Failure(L"AccessibleObjectFromWindow", result);
        return nodes;
    }
    Collect(*client.Get(), window, nodes, problem);
    return nodes;
}

std::string RoleName(long role)
{
    wchar_t text[80] = L"";
    GetRoleTextW(static_cast<DWORD>(role), text, 80);
    return leaftest::ToUtf8(text);
}

std::string StateNames(long state)
{
    std::string names;
    // Tests one bit at a time, lowest first, since GetStateTextW names single flags: 0x00100004
    // gives the text for focused (0x4), then for focusable (0x100000). The test for 0 ends the
    // loop should the shift push the bit out.
    for (DWORD flag = 1; flag != 0 && flag <= STATE_SYSTEM_VALID; flag <<= 1) {
        if (!(static_cast<DWORD>(state) & flag))
            continue;
        wchar_t text[80] = L"";
        GetStateTextW(flag, text, 80);
        names += (names.empty() ? "" : " ") + leaftest::ToUtf8(text);
    }
    return names;
}

std::string Printable(const std::wstring& text)
{
    std::string printable;
    // Going byte by byte is sound in UTF-8, where no byte of a multibyte character equals a line
    // feed.
    for (const char character : leaftest::ToUtf8(text))
        printable += character == '\n' ? std::string("\\n") : std::string(1, character);
    return printable;
}

std::string Describe(const AccessibleNode& node)
{
    // An OK button with the focus might read: push button "OK" [focused focusable].
    std::string text = RoleName(node.role) + " \"" + Printable(node.name) + "\" [" + StateNames(node.state) + "]";
    if (!node.value.empty())
        text += " = \"" + Printable(node.value) + "\"";
    if (!node.problem.empty())
        text += " (" + leaftest::ToUtf8(node.problem) + ")";
    return text;
}
