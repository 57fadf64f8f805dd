/*
 * Carries the settings between the fields of a profile, an XML tree and the file, with the
 * password taking its own way through a password store. Exchange names each key once for both
 * directions: Load builds the tree from the file and reads it, Save fills a new tree and writes it
 * out. Both then turn to the installed store, or to a file store beside the profile. They share a
 * note of what that store holds, which lets Save skip a write that would change nothing.
 */
#include "engine/settings/Profile.h"

#include "engine/codecs/Base64.h"
#include "engine/documents/DataNode.h"
#include "engine/files/FileRewrite.h"
#include "engine/files/IFileSystem.h"
#include "engine/files/TextFile.h"
#include "engine/settings/PasswordStore.h"
#include "engine/text/StringSplitter.h"
#include "engine/text/TextAppend.h"
#include "engine/text/TextEncoding.h"
#include "engine/text/TextParse.h"

#include <sys/stat.h>

Profile* Profile::Current = nullptr;

namespace {

// The items are joined unescaped, {"2330", "2317"} giving "2330,2317", so an item must not contain
// a comma itself.
std::string JoinList(const std::vector<std::string>& items)
{
    std::string out;
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ',';
        out += items[i];
    }
    return out;
}

// Each digit is written as one character, the value plus '0'; reading takes
// the characters back the same way, so any character survives unchanged.
template<size_t N>
void ExchangeDigits(DataNode& node, bool write, const char* key, uint8_t (&digits)[N])
{
    // The field {1, 0, 2} is written as "102". Reading "11" into a field of five sets the first
    // two digits and leaves the other three as they were.
    if (write) {
        std::string text;
        for (uint8_t d : digits)
            text += static_cast<char>(d + '0');
        node.Child(key).value = text;
    } else if (DataNode* child = node.FindChild(key)) {
        // Characters beyond the field are ignored.
        for (size_t i = 0; i < N && i < child->value.size(); ++i)
            digits[i] = static_cast<uint8_t>(child->value[i] - '0');
    }
}

// Ties one node and one direction together, so that a single call per key serves reading and
// writing. On reading, a key the node lacks leaves its field alone, which is how defaults survive
// a file written before the key existed.
class KeyExchange {
public:
    KeyExchange(DataNode& node, bool write) : m_node(node), m_write(write) { }

    void Bool(const char* key, bool& field) { Number(key, field, ParseLeadingBool, AppendBool); }
    void Int(const char* key, int32_t& field) { Number(key, field, ParseIntPrefix, AppendInt); }
    void Short(const char* key, int16_t& field) { Number(key, field, ParseLeadingShort, AppendShort); }
    void Byte(const char* key, uint8_t& field) { Number(key, field, ParseLeadingByte, AppendUInt); }
    void Text(const char* key, std::string& field)
    {
        if (m_write)
            m_node.Child(key).value = field;
        else if (DataNode* child = m_node.FindChild(key))
            field = child->value;
    }
    void Encoded(const char* key, std::string& field)
    {
        if (m_write)
            m_node.Child(key).value = Base64UrlEncode(field);
        else if (DataNode* child = m_node.FindChild(key))
            field = Base64UrlDecode(child->value);
    }
    void List(const char* key, std::vector<std::string>& field)
    {
        if (m_write)
            m_node.Child(key).value = JoinList(field);
        else if (DataNode* child = m_node.FindChild(key))
            field = StringSplitter(child->value, ',').Pieces();
    }

private:
    // The parser and the appender are passed in so that one body serves every number type. The
    // parser's result is not looked at, so it alone decides what a malformed value does to the
    // field.
    template<typename T, typename Parse, typename Append>
    void Number(const char* key, T& field, Parse parse, Append append)
    {
        if (m_write) {
            std::string text;
            m_node.Child(key).value = append(text, field);
        } else if (DataNode* child = m_node.FindChild(key)) {
            parse(child->value, field);
        }
    }

    DataNode& m_node;
    bool m_write;
};

} // namespace

// The newest profile takes over Current, even while an older one is alive.
Profile::Profile(std::string documents) : documentsPath(std::move(documents))
{
    Current = this;
}

Profile::~Profile()
{
    // Only the profile that is still current clears the pointer, so destroying an older one does
    // not unset its successor.
    if (Current == this)
        Current = nullptr;
}

// The key strings are the file format, odd spellings included: renaming one makes existing files
// fall back to the field's present value for it.
void Profile::Exchange(DataNode& node, bool write)
{
    KeyExchange k(node, write);
    k.Bool("ReadEULA", ReadEULA);
    k.Bool("UseTouchID", UseTouchID);
    k.Bool("ShowFingerIcon", ShowFingerIcon);
    k.Bool("HideAskingForTouchID", HideAskingForTouchID);
    k.Bool("SaveAccount", SaveAccount);
    k.Bool("SavePassword", SavePassword);
    k.Bool("AlreadyLaunched", AlreadyLaunched);
    k.Int("ShowBrowseNum", ShowBrowseNum);
    k.Bool("HideExponent", HideExponent);
    k.Int("LastShowProduct", LastShowProduct);
    k.Encoded("Account", Account);
    if (write) {
        node.Child("Password").value.clear(); // kept in the password store
    } else if (DataNode* child = node.FindChild("Password")) {
        // An empty element is what Save leaves behind, so it must not wipe the password in memory.
        if (!child->value.empty())
            Password = Base64UrlDecode(child->value); // an older file's copy
    }
    k.Text("Nydra2TokenUpdateTime", Nydra2TokenUpdateTime);
    k.Text("LastUpdateTime", LastUpdateTime);
    k.Text("LastBrokersUpdateTime", LastBrokersUpdateTime);
    k.Text("LastQueryFirstTriggerTime", LastQueryFirstTriggerTime);
    k.Bool("AutoLogin", AutoLogin);
    k.Text("AdShowTime", AdShowTime);
    k.Text("FriendFetcherProtocol", FriendFetcherProtocol);
    k.List("SearchHistory", SearchHistory);
    k.List("SearchBrokerHistory", SearchBrokerHistory);
    k.List("FavoriteBrokers", FavoriteBrokers);
    k.Text("DayRecord", DayRecord);
    k.Text("WeekRecord", WeekRecord);
    k.Text("MonthRecord", MonthRecord);
    k.Text("MinRecord", MinRecord);
    k.Text("ZorvaSwitchs", ZorvaSwitchs);
    if (write) {
        // Records are taken by index until At yields null, and each becomes its own sibling
        // element, so the node holds repeated "MyTactics" children.
        for (uint64_t i = 0;; ++i) {
            RefPtr<TacticsRecord> record = MyTactics.At(i);
            if (!record)
                break;
            DataNode element;
            element.name = "MyTactics";
            record->Write(element);
            node.children.push_back(std::move(element));
        }
    } else {
        // Unlike the other keys, the list is replaced even when the node has no "MyTactics"
        // element. NextChild continues the search FindChild began on the node, so the loop body
        // must not search that same node for another key.
        MyTactics.Clear();
        for (DataNode* child = node.FindChild("MyTactics"); child; child = node.NextChild()) {
            auto* record = new TacticsRecord;
            record->Read(*child);
            MyTactics.Add(record);
        }
    }
    k.Byte("CDPSwitch", CDPSwitch);
    ExchangeDigits(node, write, "CDP", CDP);
    k.Byte("EMASwitch", EMASwitch);
    ExchangeDigits(node, write, "EMA", EMA);
    k.Byte("MASwitch", MASwitch);
    ExchangeDigits(node, write, "MA", MA);
    k.Byte("LastDaySwitch", LastDaySwitch);
    ExchangeDigits(node, write, "LastDay", LastDay);
    k.Byte("TodaySwitch", TodaySwitch);
    ExchangeDigits(node, write, "Today", Today);
    k.Short("EstimateGold", EstimateGold);
    k.Short("SpreadRate", SpreadRate);
    k.Byte("ExcludeDayTradingForbidden", ExcludeDayTradingForbidden);
    k.Short("AttackUp", AttackUp);
    k.Short("AttackDown", AttackDown);
    k.Byte("TrailingStop", TrailingStop);
    k.Text("VOXA_Conditioins", VOXA_Conditioins);
    k.List("CompareHistory", CompareHistory);
    k.Bool("MyTacticsMigrated", MyTacticsMigrated);
}

bool Profile::Load(const std::string& path)
{
    // The path is kept even if loading fails, so that a later Save can create the file. The
    // store's entry depends on it too, so what was known about the previous path's entry is
    // forgotten here.
    filePath = path;
    m_storeKnown = false;
    m_inStore.clear();
    DataNode root;
    if (!root.Load(path))
        return false;
    Exchange(root, false);
    IPasswordStore* store = GetPasswordStore();
    FilePasswordStore fallback(PasswordFilePath());
    if (!store)
        store = &fallback;
    std::string stored;
    // The store's copy wins over one read from an older file. A failed lookup may mean no entry or
    // an unreadable store, so the state stays unknown and the next Save does not skip the store.
    if (store->Lookup(PasswordKey(), stored)) {
        Password = stored;
        m_inStore = stored;
        m_storeKnown = true;
    }
    return true;
}

bool Profile::Save()
{
    if (filePath.empty())
        return false;
    DataNode root;
    root.name = "Profile";
    Exchange(root, true);
    std::string text = "<?xml version='1.0'?>\r\n";
    root.AppendXml(text, 0);
    bool saved = RewriteFile(filePath, [&text](FILE* file) {
        return fchmod(fileno(file), S_IRUSR | S_IWUSR) == 0 && WriteTextFile(file, text, true);
    });

    // The password step runs even when the file could not be written; the result needs both to
    // succeed.
    IPasswordStore* store = GetPasswordStore();
    FilePasswordStore fallback(PasswordFilePath());
    if (!store)
        store = &fallback;
    // Only a password the member chose to remember is kept; otherwise the
    // store's copy goes (the one in memory still serves this session). A
    // store that cannot keep it out of reach takes no new password; one it
    // held from before stays until it can be moved into a keyring.
    std::string keep = SavePassword ? Password : std::string();
    // With "abc" known to be stored and still wanted, the store is not called at all. If the
    // password is now "xyz" and the store cannot keep secrets, the wanted value becomes empty,
    // differs from "abc", and the old entry is erased.
    bool kept = m_storeKnown && m_inStore == keep;
    if (!kept && !store->KeepsSecrets())
        keep.clear();
    kept = kept || (m_storeKnown && m_inStore == keep);
    if (!kept) {
        // An empty value means erase, so an empty password never becomes an entry.
        kept = keep.empty() ? store->Erase(PasswordKey()) : store->Store(PasswordKey(), keep);
        // After a failure the contents count as unknown, which makes the next Save try again.
        m_storeKnown = kept;
        m_inStore = kept ? keep : std::string();
    }
    return saved && kept;
}

std::string Profile::PasswordFilePath() const
{
    // For "docs/user_profile.xml" this gives "docs/user_profile.secret"; a path without a slash
    // gives the bare file name.
    size_t slash = filePath.rfind('/');
    return (slash == std::string::npos ? std::string() : filePath.substr(0, slash + 1)) + "user_profile.secret";
}

std::string Profile::PasswordKey() const
{
    // Profiles at different paths get separate entries in a shared store. A profile file moved
    // elsewhere no longer finds the entry made under its old path.
    return GetFileSystem()->ResolvePath(filePath);
}
