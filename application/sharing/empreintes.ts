// Credential hashes on any device. Web Crypto wherever it exists (the principal's window, a
// browser in a secure context); otherwise, on a phone reached over plain HTTP, the same bytes
// from script, one worker per hash, so the hashes of a first access (PIN, new PIN, new
// password) run side by side and the page keeps answering.
import { empreinteSecret, ITERATIONS_EMPREINTE } from '../access/empreinte';
import { empreinteNobleCedante } from './empreinte-noble';
import type { DemandeEmpreinte, ReponseEmpreinte } from './empreinte-travail';

/** One hash: secret (six PIN digits or a password) and salt in hex → 64 hex digits. */
export type Hacheur = (secret: string, selHex: string) => Promise<string>;

/** The little of a Worker that is used, so tests can hand in their own. */
export interface TravailleurEmpreinte {
  postMessage(demande: DemandeEmpreinte): void;
  addEventListener(type: 'message', ecouteur: (evenement: MessageEvent<ReponseEmpreinte>) => void): void;
  addEventListener(type: 'error', ecouteur: (evenement: Event) => void): void;
  terminate(): void;
}

let numeroSuivant = 0;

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
  return (secret, selHex) =>
    new Promise<string>((resoudre, rejeter) => {
      let travailleur: TravailleurEmpreinte;
      try {
        travailleur = creer();
      } catch {
        secours(secret, selHex).then(resoudre, rejeter);
        return;
      }
      const numero = (numeroSuivant += 1);
      let fini = false;
      const terminer = () => {
        fini = true;
        travailleur.terminate();
      };
      travailleur.addEventListener('message', (evenement) => {
        const reponse = evenement.data;
        if (fini || reponse?.numero !== numero) return;
        terminer();
        if (reponse.ok) resoudre(reponse.empreinte);
        else rejeter(new Error(reponse.erreur));
      });
      travailleur.addEventListener('error', () => {
        if (fini) return;
        terminer();
        secours(secret, selHex).then(resoudre, rejeter);
      });
      travailleur.postMessage({ numero, secret, selHex, iterations });
    });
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
