// Builds PDFs away from the page, so that a long list does not freeze the screen while the
// builder lays it out. The page starts it at the first sign that a document is coming; it
// loads the builder at once and lays out a short statement while the user is still choosing:
// the builder's first document pays for reading its fonts' tables and setting itself up.
import { servirDemandes } from '../client-travailleur';
import { chargerConstructeur, construirePdf } from './constructeur-pdf';
import { LIGNES_ECHAUFFEMENT, requeteEchauffement } from './echauffement-pdf';
import type { DocumentRequest } from './requete';

/** Sent once, when the builder is loaded and warmed up; a page may ignore it. */
export interface MessagePret {
  readonly pret: true;
}

// Started by a click rather than ahead of it, the worker goes straight to the user's build.
let demandeRecue = false;
// A failed warm-up is not the user's build: the build that follows reports its own failure.
const pret = chargerConstructeur()
  .then(() => (demandeRecue ? undefined : construirePdf(requeteEchauffement(LIGNES_ECHAUFFEMENT))))
  .catch(() => undefined)
  .then(() => globalThis.postMessage({ pret: true } satisfies MessagePret));

servirDemandes(async (requete: DocumentRequest) => {
  demandeRecue = true;
  await pret;
  return construirePdf(requete);
});
