// An implementation of the backup envelope independent of Web Crypto, for tests: Python's
// `cryptography` package (Debian's python3-cryptography).
import { spawnSync } from 'node:child_process';

const PYTHON = '/usr/bin/python3';

const SCRIPT = String.raw`
import json, os, sys
from cryptography.hazmat.primitives import hashes
from cryptography.hazmat.primitives.ciphers.aead import AESGCM
from cryptography.hazmat.primitives.kdf.pbkdf2 import PBKDF2HMAC

def cle(phrase, sel, iterations):
    kdf = PBKDF2HMAC(algorithm=hashes.SHA256(), length=32, salt=bytes(sel), iterations=iterations)
    return kdf.derive(phrase.encode("utf-8"))

mode, phrase = sys.argv[1], sys.argv[2]
entree = sys.stdin.buffer.read()
if mode == "dechiffrer":
    e = json.loads(entree)
    clair = AESGCM(cle(phrase, e["sel"], e.get("iterations") or 600000)).decrypt(bytes(e["iv"]), bytes(e["donnees"]), None)
    sys.stdout.buffer.write(clair)
else:
    iterations = int(sys.argv[3])
    sel, iv = os.urandom(16), os.urandom(12)
    donnees = AESGCM(cle(phrase, sel, iterations)).encrypt(iv, entree, None)
    e = {"version": 1, "algorithme": "AES-256-GCM", "kdf": "PBKDF2-SHA-256", "iterations": iterations,
         "sel": list(sel), "iv": list(iv), "donnees": list(donnees)}
    sys.stdout.write(json.dumps(e, indent=2))
`;

function lancer(args: string[], entree: string): string {
  const resultat = spawnSync(PYTHON, ['-c', SCRIPT, ...args], { input: entree, maxBuffer: 1 << 30, encoding: 'utf8' });
  if (resultat.status !== 0) throw new Error(`python3 : ${resultat.stderr}`);
  return resultat.stdout;
}

/** The plain text of a backup file, decrypted by Python. */
export function dechiffrerParPython(texteFichier: string, phrase: string): string {
  return lancer(['dechiffrer', phrase], texteFichier);
}

/** A backup file written by Python around the given plain text. */
export function chiffrerParPython(texteClair: string, phrase: string, iterations = 600_000): string {
  return lancer(['chiffrer', phrase, String(iterations)], texteClair);
}
