// PDF files: each DocumentRequest becomes an A4 PDF, built in a worker where the engine
// offers one, then saved by the host or downloaded by the browser.
import { enregistrerFichier } from '../host/fichiers';
import type { Resultat } from '../resultat';
import { construirePdf } from './constructeur-pdf';
import type { DocumentRequest } from './requete';

export { chargerConstructeur, chargerPolices, construirePdf, creerChargeur, POLICES_ROBOTO } from './constructeur-pdf';
export type { ConstructeurPdf, ImportateurPdf, PolicesPdf } from './constructeur-pdf';

type Attente = { requete: DocumentRequest; resoudre(base64: string): void; rejeter(erreur: Error): void };
let travailleur: Worker | undefined;
let numero = 0;
const attentes = new Map<number, Attente>();

/** The worker's own script did not start: what it was given is built on the page instead. */
function surEchecTravailleur(e: Event): void {
  e.preventDefault();
  travailleur?.terminate();
  travailleur = undefined;
  const enCours = [...attentes.values()];
  attentes.clear();
  for (const a of enCours) construirePdf(a.requete).then(a.resoudre, a.rejeter);
}

function obtenirTravailleur(): Worker | undefined {
  if (travailleur || typeof Worker !== 'function') return travailleur;
  try {
    travailleur = new Worker(new URL('./travailleur-pdf.ts', import.meta.url), { type: 'module' });
  } catch {
    return undefined;
  }
  travailleur.onerror = surEchecTravailleur;
  travailleur.onmessage = (e: MessageEvent<{ numero: number; ok: boolean; base64?: string; message?: string }>) => {
    const attente = attentes.get(e.data.numero);
    attentes.delete(e.data.numero);
    if (e.data.ok) attente?.resoudre(e.data.base64 ?? '');
    else attente?.rejeter(new Error(e.data.message ?? 'échec du générateur PDF'));
  };
  return travailleur;
}

/**
 * Starts the PDF worker ahead of the first build (a viewer opened, a PDF button pointed at):
 * it loads the builder and warms it up while the user is still choosing.
 */
export function preparerPdf(): void {
  obtenirTravailleur();
}

/**
 * The PDF built by a worker when the engine offers one, else on the page itself: the same
 * bytes either way, but a long list no longer freezes the screen while it is laid out.
 */
export function construirePdfHorsPage(requete: DocumentRequest): Promise<string> {
  const t = obtenirTravailleur();
  if (!t) return construirePdf(requete);
  numero += 1;
  const n = numero;
  return new Promise<string>((resoudre, rejeter) => {
    attentes.set(n, { requete, resoudre, rejeter });
    t.postMessage({ numero: n, requete });
  });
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
