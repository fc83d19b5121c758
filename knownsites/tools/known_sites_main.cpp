// known-sites-tool DATA-DIR OUT-TABLE OUT-SOURCE
//
// Writes the known sites' table (knownsites/known_sites.h) from the three
// files of DATA-DIR (password-rules.json, shared-credentials.json,
// change-password-URLs.json), each read by exactly its schema (the
// *-schema.json beside it): the table's bytes to OUT-TABLE, for the
// WebAssembly engine, and the same bytes as a C++ array to OUT-SOURCE, for
// the native build. A file that breaks its schema stops the build, saying
// where.
#include "knownsites/known_sites.h"
#include "site/tools/json_value.h"
#include "site/tools/table_source.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>

namespace {

// What a file breaks of its schema.
struct SchemaError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

JsonValue ReadJsonFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        throw SchemaError("cannot be read");
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    std::string error;
    std::optional<JsonValue> value = ParseJson(text, error);
    if (!value)
        throw SchemaError("is no JSON: " + error);
    return std::move(*value);
}

void Expect(bool holds, const std::string& what)
{
    if (!holds)
        throw SchemaError(what);
}

const std::string& StringOf(const JsonValue& value, const std::string& where)
{
    Expect(value.kind == JsonValue::Kind::String, where + " is no string");
    return value.string;
}

// A domain list: an array of one or more strings, each once.
std::vector<std::string> DomainList(const JsonValue& value, const std::string& where)
{
    Expect(value.kind == JsonValue::Kind::Array && !value.array.empty(), where + " is no array of one or more domains");
    std::vector<std::string> domains;
    for (const JsonValue& item : value.array)
        domains.push_back(StringOf(item, "an item of " + where));
    Expect(std::set<std::string>(domains.begin(), domains.end()).size() == domains.size(), where + " names a domain twice");
    return domains;
}

// password-rules.json: domain -> {"password-rules": TEXT, "exact-domain-match-only"?: bool}.
std::vector<KnownSitesData::Rule> Rules(const JsonValue& file)
{
    Expect(file.kind == JsonValue::Kind::Object, "is no object");
    std::vector<KnownSitesData::Rule> rules;
    for (const auto& [domain, entry] : file.object) {
        Expect(entry.kind == JsonValue::Kind::Object, domain + ": is no object");
        KnownSitesData::Rule rule{domain, {}, false};
        bool hasRules = false;
        for (const auto& [key, value] : entry.object) {
            if (key == "password-rules") {
                rule.rules = StringOf(value, domain + ": password-rules");
                hasRules = true;
            } else if (key == "exact-domain-match-only") {
                Expect(value.kind == JsonValue::Kind::Boolean, domain + ": exact-domain-match-only is no boolean");
                rule.exactDomainOnly = value.boolean;
            } else {
                throw SchemaError(domain + ": an unknown key, " + key);
            }
        }
        Expect(hasRules, domain + ": no password-rules");
        rules.push_back(std::move(rule));
    }
    return rules;
}

// shared-credentials.json: [{"shared": LIST} or {"from": LIST, "to": LIST,
// "fromDomainsAreObsoleted"?: bool}]. Whether the from names are obsolete
// changes nothing here: their accounts are the to sites' either way.
std::vector<KnownSitesData::Group> Groups(const JsonValue& file)
{
    Expect(file.kind == JsonValue::Kind::Array, "is no array");
    std::vector<KnownSitesData::Group> groups;
    for (std::size_t i = 0; i < file.array.size(); ++i) {
        const JsonValue& entry = file.array[i];
        const std::string where = "group " + std::to_string(i + 1);
        Expect(entry.kind == JsonValue::Kind::Object, where + " is no object");
        KnownSitesData::Group group;
        if (const JsonValue* shared = entry.Member("shared")) {
            Expect(entry.object.size() == 1, where + ": a shared group holds nothing but its list");
            group.shared = DomainList(*shared, where + "'s shared");
        } else {
            const JsonValue* from = entry.Member("from");
            const JsonValue* to = entry.Member("to");
            Expect(from && to, where + ": neither shared nor from and to");
            for (const auto& [key, value] : entry.object) {
                Expect(key == "from" || key == "to" || key == "fromDomainsAreObsoleted", where + ": an unknown key, " + key);
                Expect(key != "fromDomainsAreObsoleted" || value.kind == JsonValue::Kind::Boolean,
                       where + ": fromDomainsAreObsoleted is no boolean");
            }
            group.from = DomainList(*from, where + "'s from");
            group.to = DomainList(*to, where + "'s to");
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

// change-password-URLs.json: domain -> address.
std::vector<KnownSitesData::ChangePassword> ChangePasswordPages(const JsonValue& file)
{
    Expect(file.kind == JsonValue::Kind::Object, "is no object");
    std::vector<KnownSitesData::ChangePassword> pages;
    for (const auto& [domain, value] : file.object)
        pages.push_back({domain, StringOf(value, domain)});
    return pages;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: known-sites-tool DATA-DIR OUT-TABLE OUT-SOURCE\n");
        return 2;
    }
    const std::string folder = argv[1];
    KnownSitesData data;
    std::string current;
    try {
        current = "password-rules.json";
        data.rules = Rules(ReadJsonFile(folder + "/" + current));
        current = "shared-credentials.json";
        data.groups = Groups(ReadJsonFile(folder + "/" + current));
        current = "change-password-URLs.json";
        data.changePassword = ChangePasswordPages(ReadJsonFile(folder + "/" + current));
    } catch (const SchemaError& error) {
        std::fprintf(stderr, "known-sites-tool: %s/%s %s\n", folder.c_str(), current.c_str(), error.what());
        return 1;
    }
    const std::optional<std::string> table = WriteKnownSites(data);
    if (!table) {
        std::fprintf(stderr,
                     "known-sites-tool: %s: the files name a domain that is no lower-case host name, or one twice, "
                     "or a text too long for the table\n",
                     folder.c_str());
        return 1;
    }
    if (!WriteBinaryFile(argv[2], *table) ||
        !WriteBinaryFile(argv[3], TableSource(*table, "knownsites/built_in_known_sites.h", "kBuiltInKnownSites",
                                              "by known-sites-tool from knownsites/data"))) {
        std::fprintf(stderr, "known-sites-tool: cannot write %s or %s\n", argv[2], argv[3]);
        return 1;
    }
    return 0;
}
