// The credential hash without Web Crypto: the same PBKDF2-HMAC-SHA-256 bytes, computed in
// script. Only a secondary device opened over plain HTTP needs it (no `crypto.subtle` there).
import { pbkdf2, pbkdf2Async } from '@noble/hashes/pbkdf2.js';
import { sha256 } from '@noble/hashes/sha2.js';
import { hexaVersOctets, ITERATIONS_EMPREINTE, octetsVersHexa } from '../access/empreinte';

const OCTETS_EMPREINTE = 32;

export function empreinteNoble(secret: string, selHex: string, iterations: number = ITERATIONS_EMPREINTE): string {
  const octets = pbkdf2(sha256, new TextEncoder().encode(secret), hexaVersOctets(selHex), {
    c: iterations,
    dkLen: OCTETS_EMPREINTE,
  });
  return octetsVersHexa(octets);
}

/** The same, yielding to the event loop now and then, for a page without workers. */
export async function empreinteNobleCedante(
  secret: string,
  selHex: string,
  iterations: number = ITERATIONS_EMPREINTE,
): Promise<string> {
  const octets = await pbkdf2Async(sha256, new TextEncoder().encode(secret), hexaVersOctets(selHex), {
    c: iterations,
    dkLen: OCTETS_EMPREINTE,
    asyncTick: 20,
  });
  return octetsVersHexa(octets);
}
