/*
 * Answers MSAA requests for one control by combining two sources: the control's own facts and the
 * system's standard object for the window. Methods that take a child pass it through Check first,
 * which refuses a disconnected object or an unknown child; those without one test m_facts
 * themselves before using it. Results from the facts go out through the Return helpers, which fix
 * the pairing of result code and output value. Disconnect ends all this by clearing the window,
 * the facts and the standard object together.
 */
#include "window/AccessibleObject.h"

#include <string>
#include <utility>

namespace {

// Empty text becomes S_FALSE with a null string, the MSAA answer for a property the child does not
// have. Otherwise the caller receives a new BSTR and must free it.
HRESULT ReturnText(const std::wstring& text, BSTR* out)
{
    if (!out)
        return E_POINTER;
    *out = nullptr;
    if (text.empty())
        return S_FALSE;
    *out = SysAllocStringLen(text.data(), static_cast<UINT>(text.size()));
    // SysAllocStringLen reports exhausted memory by a null result only, so it is turned into an
    // error code here.
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT ReturnNumber(long number, VARIANT* out)
{
    if (!out)
        return E_POINTER;
    out->vt = VT_I4;
    out->lVal = number;
    return S_OK;
}

// VT_EMPTY with S_FALSE says that the question was valid but no child fits it.
HRESULT ReturnNothing(VARIANT* out)
{
    if (!out)
        return E_POINTER;
    out->vt = VT_EMPTY;
    return S_FALSE;
}

} // namespace

// The facts are borrowed, not owned: whoever owns them must call Disconnect before they are
// destroyed.
CAccessibleObject::CAccessibleObject(HWND window, const CAccessibleFacts& facts, CComReference<IAccessible> standard)
    : m_window(window), m_facts(&facts), m_standard(std::move(standard))
{
}

// A null m_facts is the mark of a disconnected object that the other methods test. The window and
// the standard object are used only behind that test, so all three must be cleared together.
void CAccessibleObject::Disconnect()
{
    m_window = nullptr;
    m_facts = nullptr;
    m_standard.Reset();
}

HRESULT CAccessibleObject::QueryInterface(REFIID id, void** object)
{
    if (!object)
        return E_POINTER;
    // IAccessible derives from IDispatch and that from IUnknown, so one pointer serves all three
    // ids and the object keeps a single COM identity.
    if (id == __uuidof(IUnknown) || id == __uuidof(IDispatch) || id == __uuidof(IAccessible)) {
        *object = static_cast<IAccessible*>(this);
        // The pointer handed out carries its own reference, which the caller gives back with
        // Release.
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CAccessibleObject::AddRef()
{
    return ++m_references;
}

ULONG CAccessibleObject::Release()
{
    // The count is kept in a local because m_references no longer exists once the object has
    // deleted itself.
    const ULONG left = --m_references;
    if (left == 0)
        delete this;
    return left;
}

HRESULT CAccessibleObject::GetTypeInfoCount(UINT* count)
{
    if (!count)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT CAccessibleObject::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    if (info)
        *info = nullptr;
    return E_NOTIMPL;
}

HRESULT CAccessibleObject::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*)
{
    return E_NOTIMPL;
}

HRESULT CAccessibleObject::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*)
{
    return E_NOTIMPL;
}

// Valid ids run from 0, the control itself, to the item count: with 3 items, 0 to 3 pass while -1
// and 4 give E_INVALIDARG, as does a variant of another type. The connection is tested first
// because the count is asked of the facts. `id` is set only on success.
HRESULT CAccessibleObject::Check(const VARIANT& child, long& id) const
{
    if (!m_facts)
        return CO_E_OBJNOTCONNECTED;
    if (child.vt != VT_I4 || child.lVal < CHILDID_SELF || child.lVal > m_facts->AccessibleItemCount())
        return E_INVALIDARG;
    id = child.lVal;
    return S_OK;
}

// The caller must have made sure that m_facts is set. Items count from 1, which leaves 0 free to
// mean that none matched.
long CAccessibleObject::FirstItemWith(long flag) const
{
    const long count = m_facts->AccessibleItemCount();
    for (long item = 1; item <= count; ++item) {
        if (m_facts->AccessibleState(item) & flag)
            return item;
    }
    return 0;
}

HRESULT CAccessibleObject::get_accParent(IDispatch** parent)
{
    if (!m_facts)
        return CO_E_OBJNOTCONNECTED;
    return m_standard->get_accParent(parent);
}

HRESULT CAccessibleObject::get_accChildCount(long* count)
{
    if (!count)
        return E_POINTER;
    if (!m_facts)
        return CO_E_OBJNOTCONNECTED;
    *count = m_facts->AccessibleItemCount();
    return S_OK;
}

HRESULT CAccessibleObject::get_accChild(VARIANT child, IDispatch** object)
{
    if (!object)
        return E_POINTER;
    *object = nullptr;
    long id = 0;
    const HRESULT checked = Check(child, id);
    if (FAILED(checked))
        return checked;
    // Items are simple elements, which the client asks of this object by their number.
    return id == CHILDID_SELF ? E_INVALIDARG : S_FALSE;
}

HRESULT CAccessibleObject::get_accName(VARIANT child, BSTR* name)
{
    long id = 0;
    const HRESULT checked = Check(child, id);
    return FAILED(checked) ? checked : ReturnText(m_facts->AccessibleName(id), name);
}

HRESULT CAccessibleObject::get_accValue(VARIANT child, BSTR* value)
{
    long id = 0;
    const HRESULT checked = Check(child, id);
    return FAILED(checked) ? checked : ReturnText(m_facts->AccessibleValue(id), value);
}

HRESULT CAccessibleObject::get_accDescription(VARIANT child, BSTR* description)
{
    long id = 0;
    const HRESULT checked = Check(child, id);
    return FAILED(checked) ? checked : m_standard->get_accDescription(child, description);
}

HRESULT CAccessibleObject::get_accRole(VARIANT child, VARIANT* role)
{
    long id = 0;
    const HRESULT checked = Check(child, id);
    return FAILED(checked) ? checked : ReturnNumber(m_facts->AccessibleRole(id), role);
}

// The facts supply the flags, and for the control itself the window's live condition is added. A
// control reporting 0 whose window is hidden and disabled thus answers STATE_SYSTEM_INVISIBLE |
// STATE_SYSTEM_UNAVAILABLE. An item's flags pass unchanged.
HRESULT CAccessibleObject::get_accState(VARIANT child, VARIANT* state)
{
    long id = 0;
    const HRESULT checked = Check(child, id);
    if (FAILED(checked))
        return checked;
    long flags = m_facts->AccessibleState(id);
    if (id == CHILDID_SELF) {
        if (!IsWindowVisible(m_window))
            flags |= STATE_SYSTEM_INVISIBLE;
        if (!IsWindowEnabled(m_window))
            flags |= STATE_SYSTEM_UNAVAILABLE;
        // GetFocus sees only the calling thread's focus, so this depends on being called on the
        // window's thread.
        if (GetFocus() == m_window)
            flags |= STATE_SYSTEM_FOCUSED;
    }
    return ReturnNumber(flags, state);
}

HRESULT CAccessibleObject::get_accHelp(VARIANT child, BSTR* help)
{
    long id = 0;
    const HRESULT checked = Check(child, id);
    return FAILED(checked) ? checked : m_standard->get_accHelp(child, help);
}

HRESULT CAccessibleObject::get_accHelpTopic(BSTR* helpFile, VARIANT child, long* topic)
{
    long id = 0;
    const HRESULT checked = Check(child, id);
    return FAILED(checked) ? checked : m_standard->get_accHelpTopic(helpFile, child, topic);
}

HRESULT CAccessibleObject::get_accKeyboardShortcut(VARIANT child, BSTR* shortcut)
{
    long id = 0;
    const HRESULT checked = Check(child, id);
    return FAILED(checked) ? checked : m_standard->get_accKeyboardShortcut(child, shortcut);
}

// Without the keyboard focus on the window the answer is empty. With it, the first item flagged as
// focused is named, or the control itself (0) when no item is.
HRESULT CAccessibleObject::get_accFocus(VARIANT* child)
{
    if (!m_facts)
        return CO_E_OBJNOTCONNECTED;
    if (GetFocus() != m_window)
        return ReturnNothing(child);
    const long item = FirstItemWith(STATE_SYSTEM_FOCUSED);
    return ReturnNumber(item != 0 ? item : CHILDID_SELF, child);
}

HRESULT CAccessibleObject::get_accSelection(VARIANT* children)
{
    if (!m_facts)
        return CO_E_OBJNOTCONNECTED;
    // The controls with items allow one selected item at most.
    const long item = FirstItemWith(STATE_SYSTEM_SELECTED);
    return item != 0 ? ReturnNumber(item, children) : ReturnNothing(children);
}

HRESULT CAccessibleObject::get_accDefaultAction(VARIANT child, BSTR* action)
{
    long id = 0;
    const HRESULT checked = Check(child, id);
    return FAILED(checked) ? checked : m_standard->get_accDefaultAction(child, action);
}

HRESULT CAccessibleObject::accSelect(long flags, VARIANT child)
{
    long id = 0;
    const HRESULT checked = Check(child, id);
    return FAILED(checked) ? checked : m_standard->accSelect(flags, child);
}

// The standard object places the control as a whole; an item's client rectangle is converted here
// to a screen position and size. An item at (10, 20, 110, 40) in a client area whose origin is at
// (300, 200) on the screen gives left 310, top 220, width 100 and height 20.
HRESULT CAccessibleObject::accLocation(long* left, long* top, long* width, long* height, VARIANT child)
{
    long id = 0;
    const HRESULT checked = Check(child, id);
    if (FAILED(checked))
        return checked;
    if (id == CHILDID_SELF)
        return m_standard->accLocation(left, top, width, height, child);
    if (!left || !top || !width || !height)
        return E_POINTER;
    RECT rect = m_facts->AccessibleItemRect(id);
    // The rectangle is passed as two points. With a count of 2 the system also keeps left and
    // right in order for a mirrored window, so the width does not turn negative.
    MapWindowPoints(m_window, nullptr, reinterpret_cast<POINT*>(&rect), 2);
    *left = rect.left;
    *top = rect.top;
    *width = rect.right - rect.left;
    *height = rect.bottom - rect.top;
    return S_OK;
}

HRESULT CAccessibleObject::accNavigate(long direction, VARIANT start, VARIANT* end)
{
    long id = 0;
    const HRESULT checked = Check(start, id);
    return FAILED(checked) ? checked : m_standard->accNavigate(direction, start, end);
}

// The standard object decides first whether the point hits the control; only its answer "the
// control itself" is refined to an item.
HRESULT CAccessibleObject::accHitTest(long x, long y, VARIANT* child)
{
    if (!m_facts)
        return CO_E_OBJNOTCONNECTED;
    const HRESULT found = m_standard->accHitTest(x, y, child);
    // The order matters: `child` is read only after S_OK, and its lVal only once the type is known
    // to be VT_I4.
    if (found != S_OK || child->vt != VT_I4 || child->lVal != CHILDID_SELF)
        return found;
    POINT point{x, y};
    ScreenToClient(m_window, &point);
    const long count = m_facts->AccessibleItemCount();
    // Where items overlap, the lowest number wins. A point on no item leaves the control itself as
    // the answer.
    for (long item = 1; item <= count; ++item) {
        const RECT rect = m_facts->AccessibleItemRect(item);
        if (PtInRect(&rect, point))
            return ReturnNumber(item, child);
    }
    return found;
}

HRESULT CAccessibleObject::accDoDefaultAction(VARIANT child)
{
    long id = 0;
    const HRESULT checked = Check(child, id);
    return FAILED(checked) ? checked : m_standard->accDoDefaultAction(child);
}

HRESULT CAccessibleObject::put_accName(VARIANT, BSTR)
{
    return E_NOTIMPL;
}

HRESULT CAccessibleObject::put_accValue(VARIANT, BSTR)
{
    return E_NOTIMPL;
}
