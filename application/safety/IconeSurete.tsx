import type { CSSProperties } from 'react';

// A named icon of icones/, painted with the text colour like every icon of the interface.
export function IconeSurete({ nom }: { nom: string }) {
  const image = `url("./icones/${nom}.svg")`;
  const style: CSSProperties = { WebkitMaskImage: image, maskImage: image };
  return <span aria-hidden="true" className="korvex-icone" style={style} />;
}
