// Builds PDFs away from the page, so that a long list does not freeze the screen while the
// builder lays it out. Loaded on the first PDF, then kept for the life of the page.
import { texteErreur } from '../resultat';
import { construirePdf } from './constructeur-pdf';
import type { DocumentRequest } from './requete';

export interface DemandeTravailleur {
  numero: number;
  requete: DocumentRequest;
}
export type ReponseTravailleur =
  { numero: number; ok: true; base64: string } | { numero: number; ok: false; message: string };

const portee = self as unknown as {
  onmessage: ((e: MessageEvent<DemandeTravailleur>) => void) | null;
  postMessage(reponse: ReponseTravailleur): void;
};

portee.onmessage = (e) => {
  const { numero, requete } = e.data;
  construirePdf(requete).then(
    (base64) => portee.postMessage({ numero, ok: true, base64 }),
    (erreur: unknown) => portee.postMessage({ numero, ok: false, message: texteErreur(erreur) }),
  );
};
