#pragma once

// The address both link labels open.
inline constexpr char WEB_SITE_ADDRESS[] = "http://www.example.com/mirrowin";
