// Bench only: the PDF builder's loading split into phases, in a fresh worker (its own module
// map, so nothing is already evaluated). The fonts come either from the base64 font store
// module or as the binary files fetched, to compare the two.
import urlItalique from 'pdfmake/build/fonts/Roboto/Roboto-Italic.ttf?url';
import urlMoyen from 'pdfmake/build/fonts/Roboto/Roboto-Medium.ttf?url';
import urlMoyenItalique from 'pdfmake/build/fonts/Roboto/Roboto-MediumItalic.ttf?url';
import urlNormal from 'pdfmake/build/fonts/Roboto/Roboto-Regular.ttf?url';

type Variante = 'base64' | 'binaire';
interface Constructeur {
  addVirtualFileSystem(vfs: Record<string, string>): void;
  sharedVirtualfs: { writeFileSync(nom: string, contenu: Uint8Array): void };
  createPdf(d: unknown): { getBase64(): Promise<string> };
}

const FICHIERS: Record<string, string> = {
  'Roboto-Regular.ttf': urlNormal,
  'Roboto-Medium.ttf': urlMoyen,
  'Roboto-Italic.ttf': urlItalique,
  'Roboto-MediumItalic.ttf': urlMoyenItalique,
};

const portee = self as unknown as {
  onmessage: ((e: MessageEvent<Variante>) => void) | null;
  postMessage(m: unknown): void;
};

portee.onmessage = async (e) => {
  const t0 = performance.now();
  const phases: Record<string, number> = {};
  const marquer = (nom: string, depuis: number) => (phases[nom] = performance.now() - depuis);
  const module = (await import('pdfmake/build/pdfmake.min.js')) as { default: Constructeur };
  const constructeur = module.default;
  marquer('constructeur', t0);
  const t1 = performance.now();
  if (e.data === 'base64') {
    const polices = (await import('pdfmake/build/vfs_fonts.js')) as { default: Record<string, string> };
    marquer('polices', t1);
    const t2 = performance.now();
    constructeur.addVirtualFileSystem(polices.default);
    marquer('enregistrement', t2);
  } else {
    const octets = await Promise.all(
      Object.values(FICHIERS).map(async (url) => new Uint8Array(await (await fetch(url)).arrayBuffer())),
    );
    marquer('polices', t1);
    const t2 = performance.now();
    Object.keys(FICHIERS).forEach((nom, i) => constructeur.sharedVirtualfs.writeFileSync(nom, octets[i]));
    marquer('enregistrement', t2);
  }
  const t3 = performance.now();
  // One line in each face: the first use of a face reads its tables.
  await constructeur
    .createPdf({
      content: [
        'Reçu Séné',
        { text: 'é è à ç ô', bold: true },
        { text: 'i', italics: true },
        { text: 'b', bold: true, italics: true },
      ],
    })
    .getBase64();
  marquer('premierPetitDocument', t3);
  marquer('total', t0);
  portee.postMessage(phases);
};
