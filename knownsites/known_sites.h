#pragma once

#include "site/site_table.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the known sites' data (data/: password rules, shared accounts and
// change-password pages) says of a site, read from the table
// known-sites-tool writes at build time (WriteKnownSites): compiled into
// the native build (BuiltInKnownSites()), given to the WebAssembly engine
// as bytes.
//
// Names are looked up as a host is written in a site text: lower case, no
// trailing dot. A name's "parents" are the names its labels end in
// ("login.example.co.uk": "example.co.uk", "co.uk", "uk").

// A site's password rules (the passwordrules attribute's syntax) and the
// domain of the data they were given for.
struct KnownRule {
    std::string domain;
    std::string rules;
};

// The data as the tool reads it from the files, and as the tests build it.
struct KnownSitesData {
    struct Rule {
        std::string domain;
        std::string rules;
        bool exactDomainOnly = false; // "exact-domain-match-only": not for its subdomains
    };
    // Sites that share one account: every member of a `shared` group with
    // every other, or the `from` sites with the `to` sites (the `from`
    // sites' accounts are those of the `to` sites).
    struct Group {
        std::vector<std::string> shared;
        std::vector<std::string> from;
        std::vector<std::string> to;
    };
    struct ChangePassword {
        std::string domain;
        std::string address;
    };
    std::vector<Rule> rules;
    std::vector<Group> groups;
    std::vector<ChangePassword> changePassword;
};

class KnownSites {
public:
    // Takes the table's bytes (copied); false, and the table empty, when
    // they are no table of this format or do not end where it ends.
    bool Read(const unsigned char* bytes, std::size_t length);

    // The rule for a site, looked up by the host of its address, then by its
    // site text: the first of the name and its parents that has a rule, a
    // parent's only if it is not for its exact domain only. The site text is
    // looked up only where it is not the host or one of the host's parents
    // (those were looked up already, and an exact-domain rule of the site
    // text's domain does not hold for its subdomains); `host` may be empty.
    std::optional<KnownRule> RulesFor(std::string_view host, std::string_view siteText) const;

    // The other sites that share accounts with `site` (a host or a site
    // text; else its nearest parent that is in a group), in the order of the
    // data, each once: "accounts.example.com shares its accounts with
    // example.com". Empty when no group names it.
    std::vector<std::string> SharingAccountsWith(std::string_view site) const;

    // The address of the change-password page of `site` or its nearest
    // parent that has one; none where the site's own
    // "/.well-known/change-password" is the one to try.
    std::optional<std::string> ChangePasswordAddress(std::string_view site) const;

    // Every domain the data names, in byte order, each once.
    const std::vector<std::string>& Domains() const { return m_domains; }

    std::size_t RuleCount() const { return m_rules.size(); }
    std::size_t GroupCount() const { return m_groups.size(); }
    std::size_t ChangePasswordCount() const { return m_changePassword.size(); }

private:
    struct Rule {
        std::uint32_t domain;
        bool exactDomainOnly;
        std::string rules;
    };
    struct ChangePassword {
        std::uint32_t domain;
        std::string address;
    };

    bool ReadUnchecked(const unsigned char* bytes, std::size_t length);
    std::optional<std::uint32_t> IndexOf(std::string_view domain) const;
    const Rule* RuleOf(std::uint32_t domain) const;
    std::optional<KnownRule> RuleOfNameOrParent(std::string_view name) const;

    std::vector<std::string> m_domains;
    std::vector<Rule> m_rules;                     // by domain index, ascending
    std::vector<std::vector<std::uint32_t>> m_groups; // each group's domains, in the data's order
    std::vector<ChangePassword> m_changePassword; // by domain index, ascending
};

// The site texts of every domain the data names (site/site_text.h: the
// registrable domain; "myaccount.google.com" gives "google.com"), each once,
// in byte order: the well-known sites whose passwords are in use, which a
// look-alike twin is told apart from (site/twins.h).
std::vector<std::string> WellKnownSiteTexts(const KnownSites& known, const SiteTable& table);

// The bytes of the table of `data`, or nothing when it cannot be one: a
// domain that is no lower-case host name (ASCII letters, digits, hyphens,
// dots between labels), one named twice where it must be once (a rule, a
// change-password page, a group's member), an empty group, a text longer
// than 65535 bytes or more than 65535 domains.
std::optional<std::string> WriteKnownSites(const KnownSitesData& data);
