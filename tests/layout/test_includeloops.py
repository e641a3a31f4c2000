#!/usr/bin/env python3
"""The include check passes on the program's sources, and finds what it is there to find."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT, SRC = sys.argv[1], sys.argv[2]


def run(src):
    done = subprocess.run([sys.executable, SCRIPT, src], capture_output=True, text=True)
    return done.returncode, done.stdout


def write_tree(root, includes):
    """includes: {"folder/name": ["other/name", ...]}, each a header and a source."""
    for node, targets in includes.items():
        os.makedirs(os.path.join(root, os.path.dirname(node)), exist_ok=True)
        with open(os.path.join(root, node + ".h"), "w") as f:
            f.write("#pragma once\n")
        with open(os.path.join(root, node + ".cpp"), "w") as f:
            f.write(f'#include "{node}.h"\n' + "".join(f'#include "{t}.h"\n' for t in targets))


class IncludeLoops(unittest.TestCase):
    def test_program_sources(self):
        code, out = run(SRC)
        self.assertEqual(code, 0, out)

    def test_findings(self):
        cases = [
            # (tree, fails, words the report names)
            ({"Widgets/a": ["Widgets/b"], "Widgets/b": ["Widgets/c"], "Widgets/c": ["Widgets/a"]}, False,
             ["small loop of 3"]),
            ({"Widgets/a": ["Widgets/b"], "Widgets/b": ["Widgets/c"], "Widgets/c": ["Widgets/d"],
              "Widgets/d": ["Widgets/a"]}, True, ["loop of 4", "Widgets/d"]),
            ({"media/item": ["Widgets/list"], "Widgets/list": ["media/item"]}, True,
             ["media/item.cpp includes Widgets/list.h"]),
            ({"dialogs/box": ["Widgets/button"], "Widgets/button": []}, False, []),
        ]
        for tree, fails, words in cases:
            with self.subTest(tree=tree), tempfile.TemporaryDirectory() as root:
                write_tree(root, tree)
                code, out = run(root)
                self.assertEqual(code, 1 if fails else 0, out)
                for word in words:
                    self.assertIn(word, out)


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]])
