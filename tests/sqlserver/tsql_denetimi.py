#!/usr/bin/python3
"""Checks the statement texts the program sent on its SQL Server road during the test run.

Every text the access layer would hand to SQL Server (recorded as JSON lines, one file per test
process, in the folder given first) that the program itself sent (its caller is under src/) must
be T-SQL: sqlglot's T-SQL reader parses it, and none of
the SQLite-only forms the stand-in would accept (LIMIT, ||, IFNULL, datetime(), ...) appears in
it. EXEC, DECLARE, SET NOCOUNT and the transaction statements are checked by a small grammar of
our own. Every procedure called is in the contract with as many arguments as parameters, and
every company or ERP object a statement names is granted in rights.sql with the verb it needs.

usage: tsql_denetimi.py <record folder> <sqlserver folder>
"""
import json
import os
import re
import sys

import sqlglot
from sqlglot import exp

IDENT = r"(?:\[[^\]]+\]|[A-Za-z_][A-Za-z0-9_]*)"
NAME = rf"(?:{IDENT}\.)*{IDENT}"
ARG = r"(?:\?|NULL|-?\d+(?:\.\d+)?|N?'(?:[^']|'')*'|@[A-Za-z_][A-Za-z0-9_]*(?:\s+OUTPUT)?)"
OWN_GRAMMAR = [
    ("EXEC", re.compile(rf"^EXEC(?:UTE)?\s+(?P<proc>{NAME})(?:\s+(?P<args>(?:@\w+\s*=\s*)?{ARG}(?:\s*,\s*(?:@\w+\s*=\s*)?{ARG})*))?$", re.I | re.S)),
    ("SET", re.compile(r"^SET\s+NOCOUNT\s+(ON|OFF)$", re.I)),
    ("DECLARE", re.compile(r"^DECLARE\s+@\w+\s+(int|bigint|float|bit|datetime|date|nvarchar\(\d+\)|varbinary\(max\))(\s*=\s*\?)?$", re.I)),
    ("TRAN", re.compile(r"^(BEGIN|COMMIT)\s+TRAN(SACTION)?$", re.I)),
    ("TRAN", re.compile(r"^(SAVE|ROLLBACK)\s+TRAN(SACTION)?(\s+\w+)?$", re.I)),
]

# SQLite forms that SQL Server does not know (outside quoted text).
SQLITE_ONLY = [
    (r"\bLIMIT\b", "LIMIT"),
    (r"\|\|", "||"),
    (r"\bIFNULL\s*\(", "IFNULL("),
    (r"\b(datetime|strftime|julianday|date|time)\s*\(\s*'", "SQLite date function"),
    (r"\b(substr|instr|length|group_concat|printf|random|total|last_insert_rowid|changes|json_each)\s*\(", "SQLite function"),
    (r"\bTSQL_(LEFT|RIGHT)\b", "stand-in rewrite"),
    (r"\bINSERT\s+OR\b|\bON\s+CONFLICT\b|\bRETURNING\b|\bAUTOINCREMENT\b|\bINDEXED\s+BY\b|\bMATERIALIZED\b", "SQLite clause"),
    (r"\bPRAGMA\b|\bATTACH\b|\bSAVEPOINT\b|\bRELEASE\b|\bGLOB\b", "SQLite statement"),
    (r"^\s*BEGIN\s*$", "BEGIN without TRANSACTION"),
    (r"\b(TRUE|FALSE)\b", "boolean literal"),
    (r"(?<![:\w]):[A-Za-z_]\w*", "named placeholder (the layer sends ?)"),
]


# Where a statement comes from: the program's sources (the caller of open()/exec()).
PROGRAM = re.compile(r"(^|[/\\])src[/\\]")


SKIPPED = 77   # CTest's SKIP_RETURN_CODE for this test


def code_only(text):
    """The text with quoted strings, bracketed names and comments blanked."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if c == "'":
            j = i + 1
            while j < n:
                if text[j] == "'" and j + 1 < n and text[j + 1] == "'":
                    j += 2
                    continue
                if text[j] == "'":
                    break
                j += 1
            out.append("''")
            i = j + 1
            continue
        if c == "[":
            j = text.find("]", i)
            j = n if j < 0 else j
            out.append("[x]")
            i = j + 1
            continue
        if text.startswith("--", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
            continue
        out.append(c)
        i += 1
    return "".join(out)


def split_batch(text):
    """Statements of a batch, split at top-level semicolons."""
    parts, cur, quote = [], [], False
    for c in text:
        if c == "'":
            quote = not quote
        if c == ";" and not quote:
            parts.append("".join(cur))
            cur = []
            continue
        cur.append(c)
    parts.append("".join(cur))
    return [p.strip() for p in parts if p.strip()]


def read_contract(folder):
    procs = {}
    current = None
    with open(os.path.join(folder, "procedures.sql"), encoding="utf-8") as f:
        for line in f:
            line = line.split("--", 1)[0].strip()
            m = re.match(r"^CREATE\s+PROCEDURE\s+(?:dbo\.)?(\w+)$", line, re.I)
            if m:
                current = m.group(1).lower()
                procs[current] = []
                continue
            if current and re.match(r"^AS$", line, re.I):
                current = None
                continue
            m = re.match(r"^@(\w+)\s+.+?(\s+OUTPUT)?,?$", line, re.I)
            if current is not None and m:
                procs[current].append(m.group(1).upper())
    grants = {}
    server_state = False
    with open(os.path.join(folder, "rights.sql"), encoding="utf-8") as f:
        for raw in f:
            if re.search(r"GRANT\s+VIEW\s+SERVER\s+STATE", raw, re.I):
                server_state = True
            line = raw.split("--", 1)[0]
            m = re.match(r"^\s*GRANT\s+(.+?)\s+ON\s+(?:dbo\.)?(\w+)\s+TO\s+\w+\s*;", line, re.I)
            if m:
                verbs = {v.strip().upper() for v in m.group(1).split(",")}
                grants.setdefault(m.group(2).lower(), set()).update(verbs)
    return procs, grants, server_state


def contract_objects(name):
    return re.match(r"^(tb_|vw_|tbl|af_)", name, re.I) is not None


def check_statement(text, procs, grants, server_state):
    problems = []
    code = code_only(text)
    for pattern, what in SQLITE_ONLY:
        if re.search(pattern, code, re.I | re.M):
            problems.append(f"SQLite-only form ({what})")
    for part in split_batch(text):
        own = next((kind for kind, rx in OWN_GRAMMAR if rx.match(part)), None)
        if own == "EXEC":
            m = OWN_GRAMMAR[0][1].match(part)
            proc = m.group("proc").split(".")[-1].strip("[]").lower()
            args = m.group("args")
            count = 0 if not args else len(re.findall(rf"(?:@\w+\s*=\s*)?{ARG}", args, re.I))
            if proc not in procs:
                problems.append(f"procedure {proc} is not in procedures.sql")
            elif count != len(procs[proc]):
                problems.append(f"{proc}: {count} arguments, the contract has {len(procs[proc])}")
            elif "EXECUTE" not in grants.get(proc, set()):
                problems.append(f"{proc}: no GRANT EXECUTE in rights.sql")
            continue
        if own:
            continue
        if re.match(r"^(EXEC|EXECUTE|DECLARE|SET|SAVE|ROLLBACK|BEGIN|COMMIT)\b", part, re.I):
            problems.append(f"not a statement our grammar knows: {part[:80]}")
            continue
        try:
            tree = sqlglot.parse_one(part, read="tsql")
        except Exception as e:  # sqlglot's errors carry no common base in every version
            problems.append("T-SQL parser: " + str(e).splitlines()[0])
            continue
        if tree is None or isinstance(tree, exp.Command):
            problems.append(f"T-SQL parser did not understand: {part[:80]}")
            continue
        target = None
        if isinstance(tree, (exp.Insert, exp.Update, exp.Delete)):
            t = tree.this if isinstance(tree.this, exp.Table) else tree.find(exp.Table)
            target = (t, {exp.Insert: "INSERT", exp.Update: "UPDATE", exp.Delete: "DELETE"}[type(tree)])
        for t in tree.find_all(exp.Table):
            name = t.name
            if t.text("catalog").lower() == "master" and t.text("db").lower() == "sys":
                if not server_state:
                    problems.append(f"master.sys.{name} needs VIEW SERVER STATE in rights.sql")
                continue
            if not contract_objects(name):
                continue
            verb = target[1] if target and t is target[0] else "SELECT"
            if verb not in grants.get(name.lower(), set()):
                problems.append(f"{name}: no GRANT {verb} in rights.sql")
        for f in tree.find_all(exp.Anonymous):
            fname = str(f.this)
            if contract_objects(fname) and "EXECUTE" not in grants.get(fname.lower(), set()):
                problems.append(f"{fname}: no GRANT EXECUTE in rights.sql")
    return problems


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    record, contract = sys.argv[1], sys.argv[2]
    procs, grants, server_state = read_contract(contract)
    for proc in procs:
        if "EXECUTE" not in grants.get(proc, set()):
            print(f"rights.sql: no GRANT EXECUTE for {proc}")
            return 1
    texts = set()
    others = set()
    if os.path.isdir(record):
        for name in sorted(os.listdir(record)):
            if name.endswith(".jsonl"):
                with open(os.path.join(record, name), encoding="utf-8") as f:
                    for line in f:
                        if line.strip():
                            entry = json.loads(line)
                            if PROGRAM.search(entry.get("from", "")):
                                texts.add(entry["sql"])
                            else:
                                others.add(entry["sql"])
    if not texts:
        # A run of tests that send nothing of the program's (ctest -R …): nothing to check here.
        print(f"no statements of the program recorded in {record}")
        return SKIPPED
    failed = 0
    for text in sorted(texts):
        problems = check_statement(text, procs, grants, server_state)
        if problems:
            failed += 1
            print("----\n" + text)
            for p in problems:
                print("  * " + p)
    print(f"{len(texts)} statements of the program, {failed} not fit for SQL Server "
          f"({len(others - texts)} statements of the tests themselves not checked)")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
