// Credential hash of PINs and passwords: PBKDF2-HMAC-SHA-256, 600 000 iterations, 256 bits,
// salt of 16 random bytes. Web Crypto runs the derivation off the page's thread, so the
// interface keeps answering while it works.

export const ITERATIONS_EMPREINTE = 600_000;
const OCTETS_SEL = 16;
const BITS_EMPREINTE = 256;

export function octetsVersHexa(octets: Uint8Array): string {
  let texte = '';
  for (const octet of octets) texte += octet.toString(16).padStart(2, '0');
  return texte;
}

/** Each pair of hexadecimal characters is one byte; a pair that does not read counts as 0. */
export function hexaVersOctets(hexa: string): Uint8Array<ArrayBuffer> {
  const octets = new Uint8Array(Math.floor(hexa.length / 2));
  for (let i = 0; i < octets.length; i += 1) {
    const valeur = Number.parseInt(hexa.slice(i * 2, i * 2 + 2), 16);
    octets[i] = Number.isNaN(valeur) ? 0 : valeur;
  }
  return octets;
}

/** A new salt from the cryptographic random generator, as 32 lower-case hexadecimal characters. */
export function nouveauSel(): string {
  return octetsVersHexa(crypto.getRandomValues(new Uint8Array(OCTETS_SEL)));
}

/** The credential hash of a secret (six PIN digits or a password) with a salt, as 64 hex characters. */
export async function empreinteSecret(
  secret: string,
  selHex: string,
  iterations: number = ITERATIONS_EMPREINTE,
): Promise<string> {
  const cle = await crypto.subtle.importKey('raw', new TextEncoder().encode(secret), 'PBKDF2', false, ['deriveBits']);
  const bits = await crypto.subtle.deriveBits(
    {
      name: 'PBKDF2',
      hash: 'SHA-256',
      salt: hexaVersOctets(selHex),
      iterations,
    },
    cle,
    BITS_EMPREINTE,
  );
  return octetsVersHexa(new Uint8Array(bits));
}
