#include "codepages/code_pages.h"

namespace {

constexpr CodePageInfo kCodePages[] = {
    {874, "CP874"},   {932, "CP932"},   {936, "CP936"},   {949, "CP949"},   {950, "CP950"},
    {1250, "CP1250"}, {1251, "CP1251"}, {1252, "CP1252"}, {1253, "CP1253"}, {1254, "CP1254"},
    {1255, "CP1255"}, {1256, "CP1256"}, {1257, "CP1257"}, {1258, "CP1258"}, {1361, "CP1361"},
};

} // namespace

std::span<const CodePageInfo> SupportedCodePages()
{
    return kCodePages;
}

const CodePageInfo* FindCodePage(int number)
{
    for (const CodePageInfo& info : kCodePages)
        if (info.number == number)
            return &info;
    return nullptr;
}

std::string ListSupportedCodePages()
{
    std::string list;
    for (const CodePageInfo& info : kCodePages) {
        if (!list.empty())
            list += ", ";
        list += std::to_string(info.number);
    }
    return list;
}
