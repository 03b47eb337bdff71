#!/usr/bin/env python3
"""python3 CheckClassNames.py <folder>...
One name per class: fails, naming the files, when two files under the folders define a class or
struct of the same qualified name (the one-definition rule: the program links one of them by
chance). Classes in an unnamed namespace or a function body are the file's own and not counted."""
import re
import sys
from pathlib import Path

TOKENS = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|\'(?:\\.|[^\'\\\n])*\'|^[ \t]*#[^\n]*(?:\\\n[^\n]*)*'
                    r'|[A-Za-z_]\w*|::|[{}();<>=:,]', re.S | re.M)
HEAD = re.compile(r'(?:^|[;{}])\s*(?:template\s*<[^;{}]*>\s*)?(class|struct|union)\s+(?:\[\[[^\]]*\]\]\s*)?'
                  r'(?:alignas\s*\([^)]*\)\s*)?(\w+(?:\s*::\s*\w+)*)\s*(?:final\s*)?(?::(?!:)[^;{}()]*)?$')


def definitions(path):
    """Yields the qualified name of each class the file defines with external linkage."""
    text = path.read_text(encoding='utf-8', errors='replace')
    scopes = []          # (kind, name): kind is 'ns', 'anon', 'class' or 'block'
    pending = []         # tokens since the last ; { or }
    for m in TOKENS.finditer(text):
        tok = m.group(0)
        if tok.startswith(('//', '/*', '"', "'")) or tok.lstrip().startswith('#'):
            continue
        if tok == '{':
            head = ' '.join(pending)
            scope = ('block', '')
            ns = re.fullmatch(r'(?:inline\s+)?namespace\s*((?:\w+\s*(?:::\s*)?)*)', head)
            cls = HEAD.search(';' + head) if not re.search(r'\benum\b', head) else None
            if ns:
                names = [n for n in re.split(r'\s*::\s*', ns.group(1).strip()) if n]
                if not names:
                    scope = ('anon', '')
                else:
                    for n in names[:-1]:
                        scopes.append(('ns', n))
                    scope = ('ns', names[-1])
                    scopes.append(scope)
                    # a nested "namespace a::b {" closes with one brace: remember how many to pop
                    scopes[-1] = ('ns', names[-1], len(names))
                    pending = []
                    continue
            elif cls and not re.search(r'\b(?:operator|return|new)\b', head):
                name = re.sub(r'\s+', '', cls.group(2))
                scope = ('class', name)
                if all(s[0] in ('ns', 'class') for s in scopes):
                    yield '::'.join([s[1] for s in scopes] + [name])
            scopes.append(scope)
            pending = []
        elif tok == '}':
            if scopes:
                top = scopes.pop()
                for _ in range((top[2] if len(top) > 2 else 1) - 1):
                    scopes.pop()
            pending = []
        elif tok == ';':
            pending = []
        else:
            pending.append(tok)


def main(folders):
    where = {}
    for folder in folders:
        for path in sorted(Path(folder).rglob('*')):
            if path.suffix in ('.h', '.hpp', '.cpp') and path.is_file():
                for name in set(definitions(path)):
                    where.setdefault(name, []).append(str(path))
    clashes = {n: f for n, f in where.items() if len(f) > 1}
    for name in sorted(clashes):
        print(f'{name} is defined in ' + ', '.join(clashes[name]))
    if clashes:
        print(f'{len(clashes)} class name(s) defined twice: give each class its own name.')
        return 1
    print(f'{len(where)} classes, each name defined once.')
    return 0


if __name__ == '__main__':
    sys.exit(main(sys.argv[1:]))
