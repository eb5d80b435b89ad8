// Builds PDFs away from the page, so that a long list does not freeze the screen while the
// builder lays it out. The page starts it at the first sign that a document is coming; it
// loads the builder at once and lays out a short statement while the user is still choosing:
// the builder's first document pays for reading its fonts' tables and setting itself up.
import { texteErreur } from '../resultat';
import { chargerConstructeur, construirePdf } from './constructeur-pdf';
import { LIGNES_ECHAUFFEMENT, requeteEchauffement } from './echauffement-pdf';
import type { DocumentRequest } from './requete';

export interface DemandeTravailleur {
  numero: number;
  requete: DocumentRequest;
}
export type ReponseTravailleur =
  | { numero: number; ok: true; base64: string }
  | { numero: number; ok: false; message: string }
  // Sent once, when the builder is loaded and warmed up; a page may ignore it.
  | { pret: true };

const portee = self as unknown as {
  onmessage: ((e: MessageEvent<DemandeTravailleur>) => void) | null;
  postMessage(reponse: ReponseTravailleur): void;
};

// Started by a click rather than ahead of it, the worker goes straight to the user's build.
let demandeRecue = false;
// A failed warm-up is not the user's build: the build that follows reports its own failure.
const pret = chargerConstructeur()
  .then(() => (demandeRecue ? undefined : construirePdf(requeteEchauffement(LIGNES_ECHAUFFEMENT))))
  .catch(() => undefined)
  .then(() => portee.postMessage({ pret: true }));

portee.onmessage = (e) => {
  demandeRecue = true;
  const { numero, requete } = e.data;
  pret
    .then(() => construirePdf(requete))
    .then(
      (base64) => portee.postMessage({ numero, ok: true, base64 }),
      (erreur: unknown) => portee.postMessage({ numero, ok: false, message: texteErreur(erreur) }),
    );
};
