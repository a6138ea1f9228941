#!/usr/bin/python3
"""Another CalDAV client for the tests, on Debian's python3-caldav: it writes and reads to-dos the
way other programs do, with properties Vemo does not hold.

    caldav_client.py --url URL --user NAME add CALENDAR SUMMARY [--uid UID] [--line LINE]...
    caldav_client.py --url URL --user NAME show CALENDAR UID
    caldav_client.py --url URL --user NAME edit CALENDAR UID LINE
    caldav_client.py --url URL --user NAME list CALENDAR
    caldav_client.py --url URL --user NAME delete CALENDAR UID
    caldav_client.py --url URL --user NAME move CALENDAR UID TARGET
    caldav_client.py --url URL --user NAME event CALENDAR SUMMARY
    caldav_client.py --url URL --user NAME make CALENDAR [--component NAME]...
    caldav_client.py --url URL --user NAME dump

The password comes from VEMO_SYNC_PASSWORD. CALENDAR is a collection's display name. add prints
the new to-do's UID; besides SUMMARY it carries CATEGORIES, LOCATION, RELATED-TO and an X-
property of its own, and each LINE (a content line such as "DUE:20261224T090000Z"). show prints
the to-do's properties as JSON: text as it reads, other values in their iCalendar form, a list
for a property that repeats, alarms under "VALARM". edit replaces the to-do's property named by
LINE with LINE. list prints the calendar's to-dos as JSON: UID, SUMMARY and address of each,
duplicates included. delete removes the to-do; move stores it in the calendar TARGET under a
new address, with its UID and text, then removes it from CALENDAR. event adds an event and prints
its UID. make makes a calendar with the components named, or with no component set. dump prints
every calendar's display name, address and to-dos as JSON: UID, SUMMARY, STATUS, PRIORITY and
DESCRIPTION of each.
"""

import argparse
import datetime
import json
import os
import re
import sys
import uuid

import caldav
import icalendar

OWN_PROPERTIES = [
    "CATEGORIES:Errands,Garden",
    "LOCATION:Market square\\, north side",
    "RELATED-TO:parent-of-the-other-client",
    "X-OTHER-CLIENT-COLOUR:teal",
]


def escape(text):
    return (text.replace("\\", "\\\\").replace(";", "\\;").replace(",", "\\,")
            .replace("\n", "\\n"))


def principal(args):
    client = caldav.DAVClient(url=args.url, username=args.user,
                              password=os.environ["VEMO_SYNC_PASSWORD"])
    return client.principal()


def calendar_named(args, name=None):
    name = name or args.calendar
    for calendar in principal(args).calendars():
        if calendar.get_display_name() == name:
            return calendar
    sys.exit("no calendar named %r" % name)


def now_stamp():
    return datetime.datetime.now(datetime.timezone.utc).strftime("%Y%m%dT%H%M%SZ")


def add(args):
    uid = args.uid or str(uuid.uuid4())
    now = now_stamp()
    lines = (["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Vemo tests//caldav_client.py//EN",
              "BEGIN:VTODO", "UID:" + uid, "DTSTAMP:" + now, "CREATED:" + now,
              "SUMMARY:" + escape(args.summary)] + OWN_PROPERTIES + args.line +
             ["END:VTODO", "END:VCALENDAR", ""])
    calendar_named(args).save_todo(ical="\r\n".join(lines))
    print(uid)


def properties(component):
    shown = {}
    for name, value in component.property_items(recursive=False, sorted=False):
        if name in ("BEGIN", "END"):
            continue
        text = str(value) if isinstance(value, str) else value.to_ical().decode()
        if name in shown:
            previous = shown[name]
            shown[name] = (previous if isinstance(previous, list) else [previous]) + [text]
        else:
            shown[name] = text
    alarms = [properties(alarm) for alarm in component.subcomponents if alarm.name == "VALARM"]
    if alarms:
        shown["VALARM"] = alarms
    return shown


def show(args):
    todo = calendar_named(args).todo_by_uid(args.uid)
    component = icalendar.Calendar.from_ical(todo.data).walk("VTODO")[0]
    print(json.dumps(properties(component), ensure_ascii=False, indent=1, sort_keys=True))


def content_name(line):
    return re.split("[;:]", line, maxsplit=1)[0].upper()


# Works on the text itself, so everything else the to-do holds stays exactly as it was.
def edit(args):
    todo = calendar_named(args).todo_by_uid(args.uid)
    unfolded = re.sub("\r?\n[ \t]", "", todo.data).splitlines()
    name = content_name(args.line)
    kept, components = [], []
    for line in unfolded:
        if line.startswith("END:VTODO"):
            kept.append(args.line)
        if line.startswith("BEGIN:"):
            components.append(line[len("BEGIN:"):])
        elif line.startswith("END:"):
            components.pop()
        elif components[-1:] == ["VTODO"] and content_name(line) == name:
            continue
        kept.append(line)
    todo.data = "\r\n".join(kept) + "\r\n"
    todo.save()


def list_todos(args):
    todos = []
    for todo in calendar_named(args).todos(include_completed=True):
        component = icalendar.Calendar.from_ical(todo.data).walk("VTODO")[0]
        todos.append({"uid": str(component.get("UID")), "summary": str(component.get("SUMMARY")),
                      "href": str(todo.url)})
    print(json.dumps(todos, ensure_ascii=False, indent=1))


def delete(args):
    calendar_named(args).todo_by_uid(args.uid).delete()


# The same text under a new address in the other calendar, as a client that moves a to-do between
# lists does; the old one goes once the new one is stored.
def move(args):
    todo = calendar_named(args).todo_by_uid(args.uid)
    calendar_named(args, args.target).save_todo(ical=todo.data)
    todo.delete()


def event(args):
    uid = str(uuid.uuid4())
    now = now_stamp()
    lines = ["BEGIN:VCALENDAR", "VERSION:2.0", "PRODID:-//Vemo tests//caldav_client.py//EN",
             "BEGIN:VEVENT", "UID:" + uid, "DTSTAMP:" + now, "DTSTART:20270105T100000Z",
             "DTEND:20270105T110000Z", "SUMMARY:" + escape(args.summary), "END:VEVENT",
             "END:VCALENDAR", ""]
    calendar_named(args).save_event(ical="\r\n".join(lines))
    print(uid)


def make(args):
    principal(args).make_calendar(name=args.calendar,
                                  supported_calendar_component_set=args.component or None)


def dump(args):
    calendars = []
    for calendar in principal(args).calendars():
        todos = []
        for todo in calendar.todos(include_completed=True):
            component = icalendar.Calendar.from_ical(todo.data).walk("VTODO")[0]
            todos.append({name: str(component.get(name, ""))
                          for name in ("UID", "SUMMARY", "STATUS", "PRIORITY", "DESCRIPTION")})
        calendars.append({"name": calendar.get_display_name(), "url": str(calendar.url),
                          "todos": todos})
    print(json.dumps(calendars, ensure_ascii=False, indent=1))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--url", required=True)
    parser.add_argument("--user", required=True)
    commands = parser.add_subparsers(dest="command", required=True)
    adding = commands.add_parser("add")
    adding.add_argument("calendar")
    adding.add_argument("summary")
    adding.add_argument("--uid")
    adding.add_argument("--line", action="append", default=[])
    adding.set_defaults(run=add)
    showing = commands.add_parser("show")
    showing.add_argument("calendar")
    showing.add_argument("uid")
    showing.set_defaults(run=show)
    editing = commands.add_parser("edit")
    editing.add_argument("calendar")
    editing.add_argument("uid")
    editing.add_argument("line")
    editing.set_defaults(run=edit)
    listing = commands.add_parser("list")
    listing.add_argument("calendar")
    listing.set_defaults(run=list_todos)
    deleting = commands.add_parser("delete")
    deleting.add_argument("calendar")
    deleting.add_argument("uid")
    deleting.set_defaults(run=delete)
    moving = commands.add_parser("move")
    moving.add_argument("calendar")
    moving.add_argument("uid")
    moving.add_argument("target")
    moving.set_defaults(run=move)
    adding_event = commands.add_parser("event")
    adding_event.add_argument("calendar")
    adding_event.add_argument("summary")
    adding_event.set_defaults(run=event)
    making = commands.add_parser("make")
    making.add_argument("calendar")
    making.add_argument("--component", action="append", default=[])
    making.set_defaults(run=make)
    dumping = commands.add_parser("dump")
    dumping.set_defaults(run=dump)
    args = parser.parse_args()
    args.run(args)


if __name__ == "__main__":
    main()
