// What one hashing worker does with one request; kept apart from the worker's wiring so the
// same code is tested without a worker.
import { texteErreur } from '../resultat';
import { empreinteNoble } from './empreinte-noble';

export interface DemandeEmpreinte {
  readonly numero: number;
  readonly secret: string;
  readonly selHex: string;
  readonly iterations: number;
}

export type ReponseEmpreinte =
  | { readonly numero: number; readonly ok: true; readonly empreinte: string }
  | { readonly numero: number; readonly ok: false; readonly erreur: string };

export function traiterDemande(demande: DemandeEmpreinte): ReponseEmpreinte {
  try {
    return {
      numero: demande.numero,
      ok: true,
      empreinte: empreinteNoble(demande.secret, demande.selHex, demande.iterations),
    };
  } catch (erreur) {
    return { numero: demande.numero, ok: false, erreur: texteErreur(erreur) };
  }
}
