// The about screen: the product, its version and purpose, and its publisher.
import './formation.css';
import { PRODUIT } from '../engine/definitions';
import type { ProductDefinition } from '../engine/definitions';
import { faitsAPropos } from './apropos';
import { EDITEUR, type Editeur } from './editeur';
import { TEXTES_APROPOS, TEXTES_TITRE } from './messages';

/** The application icon, served beside the page. */
const ICONE_APPLICATION = './medias/logos/logo-siphonix-hdr.svg';

export function EcranAPropos({
  produit = PRODUIT,
  editeur = EDITEUR,
}: {
  produit?: ProductDefinition;
  editeur?: Editeur;
}) {
  const faits = faitsAPropos(produit, editeur);
  return (
    <section className="korvex-apropos" data-testid="ecran-apropos">
      <div className="korvex-apropos-tete">
        <img className="korvex-apropos-icone" src={ICONE_APPLICATION} alt={faits.altIcone} width={58} height={58} />
        <span className="korvex-apropos-puce">
          <img src={editeur.visuels.logo} alt={TEXTES_TITRE.altLogo} />
        </span>
        <div>
          <h2>{faits.titre}</h2>
          <p>{faits.ligneVersion}</p>
        </div>
      </div>
      <p>{faits.finalite}</p>
      <p className="korvex-apropos-lignes">
        {faits.lignes.map((l, i) => (
          <span key={l.libelle}>
            {i > 0 && <br />}
            <strong>{l.libelle}</strong> {l.valeur}
          </span>
        ))}
      </p>
      <hr />
      <div className="korvex-apropos-editeur">
        <p className="korvex-apropos-surtitre">{TEXTES_APROPOS.editeurOfficiel}</p>
        <p>
          <em>{editeur.slogan}</em>
        </p>
        <div className="korvex-apropos-signature">
          <strong className="korvex-apropos-pour">{TEXTES_TITRE.pour}</strong>
          <strong className="korvex-apropos-manager">{TEXTES_TITRE.leManager}</strong>
          <div className="korvex-apropos-visuels">
            <img className="signature" src={editeur.visuels.signature} alt={TEXTES_TITRE.altSignature} />
            <img className="cachet" src={editeur.visuels.cachet} alt={TEXTES_TITRE.altCachet} />
          </div>
          <span className="korvex-apropos-filet" aria-hidden="true" />
          <strong className="korvex-apropos-nom">{editeur.nomManager}</strong>
        </div>
      </div>
    </section>
  );
}
