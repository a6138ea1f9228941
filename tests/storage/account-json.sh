# shellcheck shell=bash
# Sourced by the storage and sync scripts: writes vemo-cli import files.

# An account of the groups "Group 1" ... "Group GROUPS" holding the items listed on standard
# input, one a line: "GROUP KEY TITLE", GROUP a number, in order of key within each group.
# usage: write_items_json GROUPS < ITEMS > FILE
write_items_json()
{
    awk -v groups="$1" '
        { items[$1] = items[$1] (items[$1] == "" ? "" : SUBSEP) $2 " " substr($0, length($1 $2) + 3) }
        END {
            font = "{\"height\":-13,\"width\":0,\"escapement\":0,\"orientation\":0,\"weight\":400," \
                   "\"italic\":0,\"underline\":0,\"strike_out\":0,\"char_set\":0,\"out_precision\":0," \
                   "\"clip_precision\":0,\"quality\":0,\"pitch_and_family\":0,\"face_name\":\"Arial\"}"
            reminder = "{\"do_by\":1796817600,\"lead_seconds\":0,\"message_box\":false," \
                       "\"sound\":false,\"mail\":false,\"enabled\":false,\"repeat\":0}"
            printf "{\"format\":\"vemo-account\",\"version\":1,\"groups\":["
            for (g = 1; g <= groups; ++g) {
                printf "%s{\"name\":\"Group %d\",\"items\":[", (g > 1 ? "," : ""), g
                count = items[g] == "" ? 0 : split(items[g], item, SUBSEP)
                for (i = 1; i <= count; ++i) {
                    k = substr(item[i], 1, index(item[i], " ") - 1)
                    printf "%s{\"key\":%d,\"created\":1796817600,\"priority\":2,", (i > 1 ? "," : ""), k
                    printf "\"title\":\"%s\",\"message\":\"Message %d\",", substr(item[i], length(k) + 2), k
                    printf "\"quick_listed\":false,\"has_sticky\":false,\"sticky_rect\":[0,0,0,0],"
                    printf "\"sticky_back\":16777215,\"sticky_text\":0,\"sticky_font\":%s,", font
                    printf "\"completed\":false,\"reminder\":%s}", reminder
                }
                printf "]}"
            }
            printf "]}\n"
        }'
}

# The items of write_items_json for GROUPS groups of ITEMS items each, titled "Item K of group G".
# usage: account_items GROUPS ITEMS > LIST
account_items()
{
    awk -v groups="$1" -v items="$2" 'BEGIN {
        for (g = 1; g <= groups; ++g)
            for (k = 1; k <= items; ++k)
                printf "%d %d Item %d of group %d\n", g, k, k, g
    }'
}

# An account of GROUPS groups ("Group 1" ...) of ITEMS items each.
# usage: write_account_json GROUPS ITEMS > FILE
write_account_json()
{
    account_items "$1" "$2" | write_items_json "$1"
}
