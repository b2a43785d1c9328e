#!/usr/bin/env python3
"""Writes the seed corpus of the store-file fuzz target (fuzz/corpus/store_file/): a store and
an outbox as the game writes them, a foreign database, an empty file and a text file. Run from
anywhere; needs only Python's sqlite3 module."""
import os
import sqlite3

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fuzz", "corpus", "store_file")


def database(name, sql):
    path = os.path.join(OUT, name)
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path)
    db.executescript(sql)
    db.commit()
    db.close()


def main():
    os.makedirs(OUT, exist_ok=True)
    # The layout engine/persist/int_table.cpp creates, with a few progress keys.
    database("store.sqlite", """
        CREATE TABLE int_values (
          key TEXT PRIMARY KEY NOT NULL,
          value INTEGER NOT NULL CHECK (value BETWEEN -2147483648 AND 2147483647)
        ) STRICT, WITHOUT ROWID;
        PRAGMA application_id = 1111642699;
        PRAGMA user_version = 1;
        INSERT INTO int_values VALUES ('Level', 4), ('Coins', 120), ('video', 1);
    """)
    # The layout sdk/analytics/outbox.cpp creates, with two events and the sharing switch.
    database("outbox.db", """
        CREATE TABLE events(sequence INTEGER PRIMARY KEY AUTOINCREMENT, time_ms INTEGER NOT NULL,
                            name TEXT NOT NULL, parameters TEXT NOT NULL);
        CREATE TABLE settings(key TEXT PRIMARY KEY, value INTEGER NOT NULL);
        INSERT INTO events(time_ms, name, parameters) VALUES
          (1700000000000, 'Level_4_Tent_Start', '[["value","true"]]'),
          (1700000000500, 'RestartLevel', '[["level",4]]');
        INSERT INTO settings VALUES ('sharing', 1);
    """)
    database("foreign.db", "CREATE TABLE notes (id INTEGER, text TEXT); INSERT INTO notes VALUES (1, 'x');")
    open(os.path.join(OUT, "empty"), "wb").close()
    with open(os.path.join(OUT, "text"), "w") as f:
        f.write("Level=3\nthis is not a database\n")


if __name__ == "__main__":
    main()
