// PDF files: each DocumentRequest becomes an A4 PDF, built in a worker where the engine
// offers one, then saved by the host or downloaded by the browser.
import { enregistrerFichier } from '../host/fichiers';
import { creerClientTravailleur, type Travailleur } from '../client-travailleur';
import type { Resultat } from '../resultat';
import { creerAnticipation } from './anticipation-pdf';
import { construirePdf } from './constructeur-pdf';
import type { DocumentRequest } from './requete';

export { chargerConstructeur, chargerPolices, construirePdf, creerChargeur, POLICES_ROBOTO } from './constructeur-pdf';
export type { ConstructeurPdf, ImportateurPdf, PolicesPdf } from './constructeur-pdf';

const travailleurPdf = (): Travailleur<DocumentRequest, string> =>
  new Worker(new URL('./travailleur-pdf.ts', import.meta.url), { type: 'module' });

// The worker starts with the first PDF, or ahead of it, then serves the page's next ones.
const clientPdf = creerClientTravailleur<DocumentRequest, string>({
  creer: typeof Worker === 'function' ? travailleurPdf : undefined,
  surPlace: (requete) => construirePdf(requete),
});

/**
 * Starts the PDF worker ahead of the first build (a viewer opened, a PDF button pointed at):
 * it loads the builder and warms it up while the user is still choosing.
 */
export function preparerPdf(): void {
  clientPdf.preparer();
}

const anticipation = creerAnticipation((requete) => clientPdf(requete));

/**
 * Builds the document a viewer shows while the user reads it, so that saving it is at once
 * ready. Only in a worker: a build nobody asked for yet never holds up the page.
 */
export function anticiperPdf(requete: DocumentRequest): void {
  if (clientPdf.horsPage()) anticipation.anticiper(requete);
}

export function oublierPdfAnticipe(): void {
  anticipation.oublier();
}

/**
 * The PDF built by a worker when the engine offers one, else on the page itself: the same
 * bytes either way, but a long list no longer freezes the screen while it is laid out. The
 * document built ahead by its viewer is taken as it is.
 */
export async function construirePdfHorsPage(requete: DocumentRequest): Promise<string> {
  const resultat = await anticipation.construire(requete);
  if (!resultat.ok) throw new Error(resultat.message);
  return resultat.valeur;
}

export function nomAvecPdf(nomFichier: string): string {
  return nomFichier.endsWith('.pdf') ? nomFichier : `${nomFichier}.pdf`;
}

export interface DependancesPdf {
  construire?: (requete: DocumentRequest) => Promise<string>;
  enregistrer?: typeof enregistrerFichier;
}

/** Builds, then saves; a failed build throws before anything is saved. */
export async function enregistrerPdf(
  requete: DocumentRequest,
  nomFichier: string,
  ouvrirApres = false,
  dependances: DependancesPdf = {},
): Promise<Resultat<string>> {
  const base64 = await (dependances.construire ?? construirePdfHorsPage)(requete);
  return (dependances.enregistrer ?? enregistrerFichier)(
    nomAvecPdf(nomFichier),
    'application/pdf',
    base64,
    ouvrirApres,
  );
}
