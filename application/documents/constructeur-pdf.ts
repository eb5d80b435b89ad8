// The PDF builder, loaded on first use (its own assets, never at start), and the build of one
// DocumentRequest into a PDF. Runs on the page or in the PDF worker alike.
import { definitionPdf, type NoeudPdf } from './definition-pdf';
import type { DocumentRequest } from './requete';

export const POLICES_ROBOTO = {
  Roboto: {
    normal: 'Roboto-Regular.ttf',
    bold: 'Roboto-Medium.ttf',
    italics: 'Roboto-Italic.ttf',
    bolditalics: 'Roboto-MediumItalic.ttf',
  },
} as const;

export interface ConstructeurPdf {
  createPdf(definition: NoeudPdf): { getBase64(): Promise<string> };
}

interface ModuleConstructeur extends ConstructeurPdf {
  addVirtualFileSystem(vfs: Record<string, string>): void;
  setFonts(polices: unknown): void;
  setUrlAccessPolicy?(politique: (adresse: string) => boolean): void;
}

/** The two assets, fetched in parallel. */
export type ImportateurPdf = () => Promise<[unknown, unknown]>;

const importerAssets: ImportateurPdf = () =>
  Promise.all([import('pdfmake/build/pdfmake.min.js'), import('pdfmake/build/vfs_fonts.js')]);

function parDefaut(module: unknown): unknown {
  const m = module as { default?: unknown };
  return m && typeof m === 'object' && 'default' in m && m.default ? m.default : module;
}

/** One builder per start; a failed load is forgotten so that the next build tries again. */
export function creerChargeur(importer: ImportateurPdf = importerAssets): () => Promise<ConstructeurPdf> {
  let enCours: Promise<ConstructeurPdf> | undefined;
  return () => {
    enCours ??= importer().then(
      ([moduleConstructeur, modulePolices]) => {
        const constructeur = parDefaut(parDefaut(moduleConstructeur)) as ModuleConstructeur;
        const polices = parDefaut(modulePolices) as Record<string, string>;
        if (typeof constructeur?.createPdf !== 'function' || !polices?.['Roboto-Regular.ttf']) {
          throw new Error('générateur PDF incomplet');
        }
        constructeur.addVirtualFileSystem(polices);
        constructeur.setFonts(POLICES_ROBOTO);
        // Documents embed data URLs only: the builder never fetches anything.
        constructeur.setUrlAccessPolicy?.(() => false);
        return constructeur;
      },
      (erreur: unknown) => {
        enCours = undefined;
        throw erreur;
      },
    );
    return enCours;
  };
}

export const chargerConstructeur = creerChargeur();

/** The PDF as base64; throws when the builder cannot load or the build fails. */
export async function construirePdf(
  requete: DocumentRequest,
  charger: () => Promise<ConstructeurPdf> = chargerConstructeur,
): Promise<string> {
  const constructeur = await charger();
  return constructeur.createPdf(definitionPdf(requete)).getBase64();
}
