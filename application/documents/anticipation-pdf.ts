// The document a viewer shows is the one most often saved next: its PDF is built ahead, while
// the user reads the preview, and a save of the same document takes that build instead of
// starting one. Same content, same file; anything else is built as it comes.
import type { Resultat } from '../resultat';
import type { DocumentRequest } from './requete';

export type ConstructionPdf = (requete: DocumentRequest) => Promise<Resultat<string>>;

export interface AnticipationPdf {
  /** Starts building this document unless the same one is already held. */
  anticiper(requete: DocumentRequest): void;
  /** Lets go of the build held (the viewer closed). */
  oublier(): void;
  /** This document's PDF: the build held when it is the same document and succeeded, else a new one. */
  construire(requete: DocumentRequest): Promise<Resultat<string>>;
}

/** Two requests are the same document when every value in them is. */
export const cleRequete = (requete: DocumentRequest): string => JSON.stringify(requete);

export function creerAnticipation(construire: ConstructionPdf): AnticipationPdf {
  let tenue: { readonly cle: string; readonly resultat: Promise<Resultat<string>> } | undefined;
  return {
    anticiper(requete) {
      const cle = cleRequete(requete);
      if (tenue?.cle !== cle) tenue = { cle, resultat: construire(requete) };
    },
    oublier() {
      tenue = undefined;
    },
    async construire(requete) {
      const prise = tenue;
      if (prise !== undefined && prise.cle === cleRequete(requete)) {
        const resultat = await prise.resultat;
        // A build ahead that failed is not reported: the one asked for runs and says why.
        if (resultat.ok) return resultat;
        if (tenue === prise) tenue = undefined;
      }
      return construire(requete);
    },
  };
}
