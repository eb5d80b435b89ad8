// Credential hashes on any device. Web Crypto wherever it exists (the principal's window, a
// browser in a secure context); otherwise, on a phone reached over plain HTTP, the same bytes
// from script, one worker per hash, so the hashes of a first access (PIN, new PIN, new
// password) run side by side and the page keeps answering.
import { empreinteSecret, ITERATIONS_EMPREINTE } from '../access/empreinte';
import { empreinteNobleCedante } from './empreinte-noble';
import { creerClientTravailleur, type Travailleur } from '../client-travailleur';
import type { DemandeEmpreinte } from './empreinte-travail';

/** One hash: secret (six PIN digits or a password) and salt in hex → 64 hex digits. */
export type Hacheur = (secret: string, selHex: string) => Promise<string>;

/** The little of a Worker that is used, so tests can hand in their own. */
export type TravailleurEmpreinte = Travailleur<DemandeEmpreinte, string>;

/**
 * Each hash in a worker of its own, ended once it answered. A worker that cannot start or
 * fails (file refused, no module workers) leaves the hash to the page, which yields while it
 * works: slower, never wrong.
 */
export function hacheurParTravailleurs(
  creer: () => TravailleurEmpreinte,
  iterations: number = ITERATIONS_EMPREINTE,
  secours: Hacheur = (secret, sel) => empreinteNobleCedante(secret, sel, iterations),
): Hacheur {
  const client = creerClientTravailleur<DemandeEmpreinte, string>({
    creer,
    surPlace: (d) => secours(d.secret, d.selHex),
    unParDemande: true,
  });
  return async (secret, selHex) => {
    const resultat = await client({ secret, selHex, iterations });
    if (!resultat.ok) throw new Error(resultat.message);
    return resultat.valeur;
  };
}

/** What the page offers, read once; tests describe other pages. */
export interface MoyensHachage {
  readonly subtle: boolean;
  readonly creerTravailleur?: () => TravailleurEmpreinte;
}

export function moyensDeLaPage(): MoyensHachage {
  const subtle = typeof globalThis.crypto?.subtle?.deriveBits === 'function';
  if (typeof globalThis.Worker !== 'function') return { subtle };
  return {
    subtle,
    creerTravailleur: () =>
      new Worker(new URL('./empreinte.worker.ts', import.meta.url), { type: 'module' }) as TravailleurEmpreinte,
  };
}

export function choisirHacheur(moyens: MoyensHachage, iterations: number = ITERATIONS_EMPREINTE): Hacheur {
  if (moyens.subtle) return (secret, selHex) => empreinteSecret(secret, selHex, iterations);
  if (moyens.creerTravailleur) return hacheurParTravailleurs(moyens.creerTravailleur, iterations);
  return (secret, selHex) => empreinteNobleCedante(secret, selHex, iterations);
}

/** Several hashes at once, in the order asked. */
export function calculerEmpreintes(
  demandes: ReadonlyArray<{ readonly secret: string; readonly selHex: string }>,
  hacheur: Hacheur = choisirHacheur(moyensDeLaPage()),
): Promise<string[]> {
  return Promise.all(demandes.map((d) => hacheur(d.secret, d.selHex)));
}
