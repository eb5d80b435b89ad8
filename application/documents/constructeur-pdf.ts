// The PDF builder, loaded on first use (its own assets, never at start), and the build of one
// DocumentRequest into a PDF. Runs on the page or in the PDF worker alike.
import urlItalique from 'pdfmake/build/fonts/Roboto/Roboto-Italic.ttf?url';
import urlMoyen from 'pdfmake/build/fonts/Roboto/Roboto-Medium.ttf?url';
import urlMoyenItalique from 'pdfmake/build/fonts/Roboto/Roboto-MediumItalic.ttf?url';
import urlNormal from 'pdfmake/build/fonts/Roboto/Roboto-Regular.ttf?url';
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

// The font files as assets of their own, fetched as bytes: the builder's base64 font store
// cost a large module to parse and a decode in script on every start.
const ADRESSES_POLICES: Record<string, string> = {
  'Roboto-Regular.ttf': urlNormal,
  'Roboto-Medium.ttf': urlMoyen,
  'Roboto-Italic.ttf': urlItalique,
  'Roboto-MediumItalic.ttf': urlMoyenItalique,
};

export type PolicesPdf = Record<string, Uint8Array>;

export interface ConstructeurPdf {
  createPdf(definition: NoeudPdf): { getBase64(): Promise<string> };
}

interface ModuleConstructeur extends ConstructeurPdf {
  addVirtualFileSystem(vfs: Record<string, { data: Uint8Array }>): void;
  setFonts(polices: unknown): void;
  setUrlAccessPolicy?(politique: (adresse: string) => boolean): void;
}

/** The builder's module and the font files, fetched in parallel. */
export type ImportateurPdf = () => Promise<[unknown, PolicesPdf]>;

/** The four Roboto faces as bytes; a missing file fails with its name. */
export async function chargerPolices(): Promise<PolicesPdf> {
  const entrees = await Promise.all(
    Object.entries(ADRESSES_POLICES).map(async ([nom, adresse]) => {
      const reponse = await fetch(adresse);
      if (!reponse.ok) throw new Error(`police introuvable : ${nom}`);
      return [nom, new Uint8Array(await reponse.arrayBuffer())] as const;
    }),
  );
  return Object.fromEntries(entrees);
}

const importerAssets: ImportateurPdf = () => Promise.all([import('pdfmake/build/pdfmake.min.js'), chargerPolices()]);

function parDefaut(module: unknown): unknown {
  const m = module as { default?: unknown };
  return m && typeof m === 'object' && 'default' in m && m.default ? m.default : module;
}

/** One builder per start; a failed load is forgotten so that the next build tries again. */
export function creerChargeur(importer: ImportateurPdf = importerAssets): () => Promise<ConstructeurPdf> {
  let enCours: Promise<ConstructeurPdf> | undefined;
  return () => {
    enCours ??= importer().then(
      ([moduleConstructeur, polices]) => {
        const constructeur = parDefaut(parDefaut(moduleConstructeur)) as ModuleConstructeur;
        if (typeof constructeur?.createPdf !== 'function' || !polices?.['Roboto-Regular.ttf']) {
          throw new Error('générateur PDF incomplet');
        }
        // Bytes given as they are: the builder decodes only strings.
        constructeur.addVirtualFileSystem(
          Object.fromEntries(Object.entries(polices).map(([nom, octets]) => [nom, { data: octets }])),
        );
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
