/*
 * Holds the constant table of multimedia functions and hands it out by reference. Row order is
 * part of the data, because a row's position is the media index that assignments carry as their
 * parameter: 2 means the row with consumer usage 0x0B7. Inserting or moving a row therefore
 * changes the meaning of parameters already stored.
 */
#include "model/keys/media_table.h"

namespace tessarin {
namespace {

// By media index: consumer usage, key id, name key, device key code.
constexpr std::array<MediaFunction, kMediaFunctionCount> kMediaFunctions = {{
    {0x183, 0x16D, "MEDIA_PALYER_1", 0xC2},
    {0x0CD, 0x122, "MEDIA_PALY_PAUSE_2", 0xCE},
    {0x0B7, 0x124, "MEDIA_STOP_PALY_3", 0xCF},
    {0x0B6, 0x110, "MEDIA_PREV_TRACK_4", 0xD0},
    {0x0B5, 0x119, "MEDIA_Next_TRACK_5", 0xD1},
    {0x0EA, 0x12E, "MEDIA_V_LOW_6", 0xC1},
    {0x0E9, 0x130, "MEDIA_V_ADD_7", 0xC0},
    {0x0E2, 0x120, "MEDIA_MUTE_8", 0xCD},
    {0x223, 0x132, "MEDIA_WWW_HOME_9", 0xC7},
    {0x227, 0x167, "MEDIA_WWW_REFRESH_10", 0xCB},
    {0x226, 0x168, "MEDIA_WWW_STOP_11", 0xCA},
    {0x224, 0x16A, "MEDIA_WWW_BACK_12", 0xC8},
    {0x225, 0x169, "MEDIA_WWW_FORWARD_13", 0xC9},
    {0x22A, 0x166, "MEDIA_WWW_FAVORITE_14", 0xCC},
    {0x221, 0x165, "MEDIA_WWW_SEARCH_15", 0xC6},
    {0x194, 0x16B, "MEDIA_MY_PC_16", 0xC5},
    {0x192, 0x121, "MEDIA_CALC_17", 0xC4},
    {0x18A, 0x16C, "MEDIA_MAIL_18", 0xC3},
}};

}  // namespace

const std::array<MediaFunction, kMediaFunctionCount>& MediaTable() {
    return kMediaFunctions;
}

}  // namespace tessarin
